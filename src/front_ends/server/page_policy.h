// The Content-Security-Policy the tutor's page is sent with: its own files
// only, the WebAssembly compiled, no frame of it on another site; each
// inline script of the page allowed by its SHA-256, as the page stands in
// its folder, so that no other inline script ever runs in it.
#pragma once

#include <string>

namespace class_server {

std::string PagePolicy(const std::string& html);

}  // namespace class_server
