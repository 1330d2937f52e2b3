# Writes the page's service worker from its template: the list of the page's
# files and a version made of their contents, so that a build that changes
# any of them is a new version the browsers take.
#   cmake -DDIR=<the page's folder> -DTEMPLATE=<service_worker.js.in> -DFILES="a;b;..." -P service_worker.cmake
set(listed "")
set(contents "")
foreach(name IN LISTS FILES)
  file(SHA256 ${DIR}/${name} digest)
  string(APPEND contents "${name} ${digest}\n")
  if(listed)
    string(APPEND listed ", ")
  endif()
  string(APPEND listed "'${name}'")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 PAGE_VERSION)
set(PAGE_FILES ${listed})
configure_file(${TEMPLATE} ${DIR}/service-worker.js @ONLY)
