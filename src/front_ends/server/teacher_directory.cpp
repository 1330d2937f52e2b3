/*
 * Signs in a school's teachers and its admin by name and passphrase. Check goes from the address's
 * wait to a short memory of headers that were right, and only then to the costly hash check, which
 * needs a free slot and one of the name's checks. A success is remembered for ten minutes. The
 * cookie spares its teacher the name's wait but never replaces the passphrase. The remembered
 * logins are shared between threads under mutex_, and both they and the cookies depend on key_,
 * set in the constructor.
 */
#include "front_ends/server/teacher_directory.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "front_ends/server/teacher_access.h"
#include "school/names.h"
#include "school/secrets.h"

namespace class_server {

namespace {

constexpr int kNameBurst = 5;
constexpr int kNameInterval = 2;  // units (seconds) a check for the name
constexpr auto kRememberFor = std::chrono::minutes(10);
constexpr std::size_t kMostRemembered = 4096;
constexpr long long kCookieSeconds = 90LL * 24 * 3600;

}  // namespace

// The scope is part of the name counter's key but not of the address counter's. The decoy is
// hashed once here, so that Check has a well-formed hash at hand for names it does not know.
TeacherLogins::TeacherLogins(Settings settings, const Counting& counting, const std::string& scope)
    : adminHash_(std::move(settings.adminHash)),
      unit_(settings.unit),
      byAddress_(counting.guesses("passphrase-address", settings.unit)),
      byName_(counting.tokens("passphrase-name:" + scope, kNameBurst, kNameInterval * settings.unit)),
      key_(school::NewSchoolKey()),
      decoy_(school::HashPassphrase(school::NewSchoolKey())) {}

// Gives raw bytes, used as the key of a remembered login so that the header with its passphrase is
// not stored. When it fails the result is empty, and Check then neither looks up nor remembers.
std::string TeacherLogins::Keyed(const std::string& text) const {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
            reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac, &size))
    return {};
  return std::string(reinterpret_cast<const char*>(mac), size);
}

// False has two meanings: no such name, or, with unavailable set, a directory that could not be
// read. unavailable is never cleared here, so the caller starts it at false.
bool TeacherLogins::HashOf(school::SchoolDirectory& directory, const std::string& name, std::string& hash,
                           bool& unavailable) {
  // The admin's name is settled before the directory is read, so an entry there under the same
  // name is not used.
  if (school::SameName(name, school::kAdminName)) {
    hash = adminHash_.value_or("");
    return adminHash_.has_value();
  }
  std::vector<school::TeacherEntry> teachers;
  if (!directory.Teachers(teachers).ok()) {
    unavailable = true;
    return false;
  }
  for (const school::TeacherEntry& teacher : teachers) {
    if (school::SameName(teacher.name, name)) {
      hash = teacher.passphraseHash;
      return true;
    }
  }
  return false;
}

bool TeacherLogins::RememberedAs(const std::string& key, school::SchoolDirectory& directory, std::string* teacher) {
  // The entry is copied so that the lock is released before HashOf reads the directory, which
  // would otherwise hold up every other sign-in.
  Remembered found;
  {
    const std::lock_guard<std::mutex> hold(mutex_);
    const auto it = remembered_.find(key);
    if (it == remembered_.end()) return false;
    if (it->second.until < std::chrono::steady_clock::now()) {
      remembered_.erase(it);
      return false;
    }
    found = it->second;
  }
  std::string hash;
  bool unavailable = false;
  // The hash is compared with the present one, so a changed passphrase or a removed teacher ends a
  // remembered login at once. An unreadable directory also gives false, and Check then asks it
  // again and reports Unavailable.
  if (!HashOf(directory, found.teacher, hash, unavailable) || hash != found.hash) return false;
  *teacher = found.teacher;
  return true;
}

void TeacherLogins::Remember(const std::string& key, const std::string& teacher, const std::string& hash) {
  const std::lock_guard<std::mutex> hold(mutex_);
  const auto now = std::chrono::steady_clock::now();
  // When full, expired entries go first, and if that frees none, all go. The only cost is that
  // those teachers pass a full check again.
  if (remembered_.size() >= kMostRemembered) {
    for (auto it = remembered_.begin(); it != remembered_.end();)
      it = it->second.until < now ? remembered_.erase(it) : ++it;
    if (remembered_.size() >= kMostRemembered) remembered_.clear();
  }
  // The time runs from the full check and is not extended by use, so a header is hashed again
  // after ten minutes at the latest.
  remembered_[key] = {teacher, hash, now + kRememberFor};
}

TeacherLogins::Verdict TeacherLogins::Check(school::SchoolDirectory& directory, const std::string& address,
                                            const std::string* authorization, const std::string& cookie,
                                            std::string* teacher, int* waitSeconds) {
  const auto now = std::chrono::steady_clock::now();
  // Stands before the memory, so a remembered teacher waits too while the address is held.
  if (const int units = byAddress_->WaitLeft(address, now)) {
    *waitSeconds = units;
    return Verdict::Wait;
  }
  if (!authorization) return Verdict::Challenge;
  const std::string key = Keyed(*authorization);
  // A hit uses no slot and none of the name's checks, so a page's many requests do not run into
  // either limit.
  if (!key.empty() && RememberedAs(key, directory, teacher)) return Verdict::Allowed;
  const std::string pair = DecodeBasic(*authorization);
  // Split at the first colon, so a passphrase may contain more: "ann:a:b" is the name "ann" with
  // "a:b". Without a colon both parts are empty.
  const std::size_t colon = pair.find(':');
  const std::string name = pair.substr(0, colon == std::string::npos ? 0 : colon);
  const std::string passphrase = colon == std::string::npos ? std::string() : pair.substr(colon + 1);
  // Taken before the name's check, so an answer of Busy costs the name nothing.
  const CheckLimit::Held checking(checks_);
  if (!checking) return Verdict::Busy;
  long waitMs = 0;
  const bool signedInBefore = CookieFor(cookie, name);
  // Lower case makes "Ann" and "ANN" share one allowance. The cut bounds the key's length, and the
  // one extra character keeps an overlong name apart from a name of the full length that it begins
  // with.
  const std::string nameKey = school::LowerAscii(name.substr(0, school::kMaxTeacherName + 1));
  if (!signedInBefore && !byName_->Take(nameKey, now, &waitMs)) {
    *waitSeconds = static_cast<int>((waitMs + unit_.count() - 1) / unit_.count());
    return Verdict::Wait;
  }
  std::string hash;
  bool unavailable = false;
  // An empty hash, as for an admin without a passphrase, counts as unknown. Below, known must stay
  // behind PassphraseMatches: in front it would skip the hashing, and the quicker answer would
  // tell which names exist.
  const bool known = HashOf(directory, name, hash, unavailable) && !hash.empty();
  // Nothing was compared, so no failure is counted against the address.
  if (unavailable) return Verdict::Unavailable;
  // An unknown name is checked against a decoy, so that it takes as long.
  const bool matches = school::PassphraseMatches(known ? hash : decoy_, passphrase) && known;
  if (matches) {
    if (!signedInBefore) byName_->GiveBack(nameKey);
    byAddress_->Succeeded(address);
    if (!key.empty()) Remember(key, name, hash);
    *teacher = name;
    return Verdict::Allowed;
  }
  *waitSeconds = byAddress_->Failed(address, now);
  return Verdict::Denied;
}

// "until.name.mac": the teacher's name is in it, so that it frees only that
// name of the name's wait.
std::string TeacherLogins::SignedInCookie(const std::string& teacher) const {
  // The word "cookie " sets these digests apart from those of Keyed, which uses the same key on
  // Authorization headers.
  const std::string stamp =
      std::to_string(static_cast<long long>(std::time(nullptr)) + kCookieSeconds) + "." + school::LowerAscii(teacher);
  return stamp + "." + school::ShortDigest(key_, "cookie " + stamp);
}

bool TeacherLogins::CookieFor(const std::string& cookie, const std::string& teacher) const {
  // The digest starts after the last dot and the name after the first, so a name with a dot still
  // splits rightly: "1700000000.j.doe.MAC" gives the stamp "1700000000.j.doe" and the name
  // "j.doe".
  const std::size_t last = cookie.rfind('.');
  if (cookie.empty() || last == std::string::npos) return false;
  const std::string stamp = cookie.substr(0, last);
  const std::string expected = school::ShortDigest(key_, "cookie " + stamp);
  const std::string given = cookie.substr(last + 1);
  if (given.size() != expected.size() || CRYPTO_memcmp(given.data(), expected.data(), given.size()) != 0) return false;
  const std::size_t dot = stamp.find('.');
  // strtoll stops at the dot after the number, so the stamp can be passed whole.
  return dot != std::string::npos && school::SameName(stamp.substr(dot + 1), teacher) &&
         std::strtoll(stamp.c_str(), nullptr, 10) > static_cast<long long>(std::time(nullptr));
}

}  // namespace class_server
