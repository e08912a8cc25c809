# Writes the service worker with a cache name taken from the program and the pack it serves, so that a
# new build replaces what browsers kept of the old one.
file(SHA256 "${SITE}/globe-ar.wasm" wasm)
file(SHA256 "${SITE}/globe-ar.data" data)
file(SHA256 "${SITE}/pack/index.json" pack)
string(SHA256 id "${wasm}${data}${pack}")
string(SUBSTRING "${id}" 0 16 GLOBE_WEB_BUILD_ID)
configure_file("${SOURCE}" "${SITE}/service-worker.js" @ONLY)
