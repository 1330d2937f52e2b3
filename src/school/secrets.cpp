/*
 * Makes and checks passphrase hashes, class codes, the school's key and hashes keyed with it, all
 * through libsodium. StartSecrets must have succeeded before the others are used. A passphrase
 * hash carries its own salt and settings and can be verified alone; a PIN hash or digest can be
 * made again only with the same key and the same text.
 */
#include "school/secrets.h"

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "school/names.h"

namespace school {

namespace {

constexpr std::size_t kMaxPassphrase = 1024;

std::string Hex(const unsigned char* bytes, std::size_t count) {
  // sodium_bin2hex also writes an ending NUL, which needs the extra byte and is then dropped.
  std::string hex(count * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, count);
  hex.pop_back();
  return hex;
}

// `bytes` may be at most crypto_generichash_BYTES_MAX, the size of out. The result has two hex
// digits for each byte.
std::string KeyedHash(const std::string& key, const std::string& text, std::size_t bytes) {
  unsigned char out[crypto_generichash_BYTES_MAX];
  crypto_generichash(out, bytes, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                     reinterpret_cast<const unsigned char*>(key.data()), key.size());
  return Hex(out, bytes);
}

}  // namespace

// sodium_init gives 1 when it has run before, so calling this again still succeeds.
bool StartSecrets() { return sodium_init() >= 0; }

// The salt is new on each call, so one passphrase gives different hashes; compare with
// PassphraseMatches, not as strings. Empty when hashing fails, as when memory runs out.
std::string HashPassphrase(const std::string& passphrase) {
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, passphrase.data(), passphrase.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    return "";
  }
  return hash;
}

bool PassphraseMatches(const std::string& hash, const std::string& passphrase) {
  return crypto_pwhash_str_verify(hash.c_str(), passphrase.data(), passphrase.size()) == 0;
}

std::string NewClassCode() {
  constexpr std::size_t kLetters = sizeof kClassCodeAlphabet - 1;
  std::string code;
  // randombytes_uniform gives every letter the same chance, which a plain remainder might not.
  for (int i = 0; i < kClassCodeLength; ++i) code += kClassCodeAlphabet[randombytes_uniform(kLetters)];
  return code;
}

std::string NormalCode(const std::string& typed) {
  std::string code;
  for (char c : typed) {
    if (c == ' ' || c == '\t') continue;
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    // strchr also finds the NUL that ends the alphabet, so a NUL in the typed text needs its own
    // test.
    if (std::strchr(kClassCodeAlphabet, upper) == nullptr || upper == '\0') return "";
    code += upper;
  }
  return code.size() == kClassCodeLength ? code : "";
}

bool SameCode(const std::string& stored, const std::string& typed) {
  const std::string code = NormalCode(typed);
  // sodium_memcmp takes the same time wherever the codes differ, but needs equal lengths, hence
  // the size check. Only the typed code is normalised; the stored one must already be upper case
  // without blanks.
  return !code.empty() && code.size() == stored.size() && sodium_memcmp(code.data(), stored.data(), code.size()) == 0;
}

// The key is raw bytes, not hex, and may hold a NUL anywhere.
std::string NewSchoolKey() {
  std::string key(crypto_generichash_KEYBYTES, '\0');
  randombytes_buf(key.data(), key.size());
  return key;
}

std::string PinHash(const std::string& key, const std::string& className, const std::string& last,
                    const std::string& first, const std::string& pin) {
  // The class name is folded, so its letter case does not matter; the pupil's names are taken
  // exactly as given, and a change to either makes the old hash useless. The leading "pin" keeps
  // these texts apart from those of ShortDigest.
  const std::string text = "pin\n" + LowerAscii(className) + '\n' + last + '\n' + first + '\n' + pin;
  return KeyedHash(key, text, crypto_generichash_BYTES);
}

std::string ShortDigest(const std::string& key, const std::string& text) {
  // 16 bytes make 32 hex digits, of which the first 12 are kept, or 48 bits.
  return KeyedHash(key, "digest\n" + text, 16).substr(0, 12);
}

bool ReadPassphraseFile(const std::string& path, std::string& passphrase, std::string& reason) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    reason = "cannot read the passphrase file " + path + ": " + std::strerror(errno);
    return false;
  }
  std::string text;
  std::getline(file, text);
  if (file.bad()) {
    reason = "cannot read the passphrase file " + path;
    return false;
  }
  // getline takes off only the line feed, so a file with CRLF line ends leaves a carriage return.
  // Other blanks stay part of the passphrase, and later lines are not read.
  if (!text.empty() && text.back() == '\r') text.pop_back();
  if (text.empty()) {
    reason = "the passphrase file " + path + " is empty";
    return false;
  }
  if (text.size() > kMaxPassphrase) {
    reason = "the passphrase in " + path + " is longer than 1024 bytes";
    return false;
  }
  passphrase = text;
  // Wipes the local copy only; the one handed out stays with the caller.
  sodium_memzero(text.data(), text.size());
  return true;
}

}  // namespace school
