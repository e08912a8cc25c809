# Writes the service worker with a cache name taken from the program and the pack it serves, so that a
# new build replaces what browsers kept of the old one.
file(SHA256 "${SITE}/globe-ar.wasm" wasm)
file(SHA256 "${SITE}/globe-ar.data" data)
string(SHA256 id "${wasm}${data}")
string(SUBSTRING "${id}" 0 16 GLOBE_WEB_BUILD_ID)
configure_file("${SOURCE}" "${SITE}/service-worker.js" @ONLY)
