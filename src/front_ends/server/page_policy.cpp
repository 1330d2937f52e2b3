/*
 * Builds the policy text by scanning the page for inline scripts and adding a hash source for each
 * to script-src. The page must be sent byte for byte as it was hashed, or the browser refuses its
 * scripts.
 */
#include "front_ends/server/page_policy.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

namespace class_server {

namespace {

std::string Sha256Source(const std::string& script) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(script.data()), script.size(), digest);
  // The 32 digest bytes make 4 * 11 = 44 base64 characters, plus the NUL that EVP_EncodeBlock
  // writes.
  unsigned char encoded[4 * ((SHA256_DIGEST_LENGTH + 2) / 3) + 1];
  EVP_EncodeBlock(encoded, digest, SHA256_DIGEST_LENGTH);
  return " 'sha256-" + std::string(reinterpret_cast<const char*>(encoded)) + "'";
}

// The hashes of the page's scripts written in it (a <script> without src).
std::string InlineScriptHashes(const std::string& html) {
  std::string hashes;
  for (std::size_t at = html.find("<script"); at != std::string::npos; at = html.find("<script", at + 1)) {
    const std::size_t open = html.find('>', at);
    if (open == std::string::npos) break;
    const std::string tag = html.substr(at, open - at);
    const std::size_t close = html.find("</script>", open);
    if (close == std::string::npos) break;
    // The hash covers everything between the tags, blanks and line breaks included, as the browser
    // computes it.
    if (tag.find(" src=") == std::string::npos) hashes += Sha256Source(html.substr(open + 1, close - open - 1));
    at = close;
  }
  return hashes;
}

}  // namespace

std::string PagePolicy(const std::string& html) {
  return "default-src 'none'; script-src 'self'" + InlineScriptHashes(html) +
         " 'wasm-unsafe-eval'; connect-src 'self'; worker-src 'self'; manifest-src 'self'; img-src 'self' data:; "
         "style-src 'unsafe-inline'; frame-ancestors 'none'";
}

}  // namespace class_server
