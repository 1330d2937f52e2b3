// The school's secrets, never kept in the clear: teachers' passphrases as
// Argon2id hashes, PINs as keyed hashes, and class codes drawn from the
// system's random source.
#pragma once

#include <string>

namespace school {

constexpr int kClassCodeLength = 8;
// Letters and digits a pupil cannot mistake for one another: no 0 O 1 I L.
constexpr char kClassCodeAlphabet[] = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";

// False when the crypto library cannot start (no random source).
bool StartSecrets();

// crypto_pwhash_str at its interactive limits; "" when it fails (no memory).
std::string HashPassphrase(const std::string& passphrase);
bool PassphraseMatches(const std::string& hash, const std::string& passphrase);

std::string NewClassCode();
// A code as typed (any case, blanks round it) in its stored form, or "".
std::string NormalCode(const std::string& typed);
bool SameCode(const std::string& stored, const std::string& typed);

// 32 random bytes for a school's key.
std::string NewSchoolKey();
// The keyed hash of a pupil's PIN, bound to the class and the pupil's
// typed names, as hex.
std::string PinHash(const std::string& key, const std::string& className, const std::string& last,
                    const std::string& first, const std::string& pin);
// A short keyed digest of any text (a log names a pupil by it): 12 hex digits.
std::string ShortDigest(const std::string& key, const std::string& text);

// A passphrase file's first line, its line end dropped; false with a reason
// when the file cannot be read or the passphrase is empty.
bool ReadPassphraseFile(const std::string& path, std::string& passphrase, std::string& reason);

}  // namespace school
