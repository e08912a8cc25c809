# The two commands of the README: `make run` and `make test`. Both install what is missing first.
PRESET ?= default
BUILD_DIR = build/$(PRESET)
# Every preset reads the one content pack of the default build folder.
PACK_DIR = build/default/pack
JOBS ?= $(shell nproc)
RUN_ARGS ?=

.PHONY: all deps configure build run test content bench fuzz soak format clean web-deps web serve test-web web-first-screen

all: build

deps:
	@scripts/install-deps --check 2>/dev/null || scripts/install-deps

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then cmake --preset $(PRESET) $(if $(CI),-DGLOBE_WERROR=ON); fi

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

content: configure
	cmake --build $(BUILD_DIR) --target content content-data -j $(JOBS)

run: build content
	$(BUILD_DIR)/globe-ar --content $(PACK_DIR) $(RUN_ARGS)

test: build content
	ctest --preset $(PRESET) -j $(JOBS)

bench: PRESET = release
bench: build content
	cmake --build $(BUILD_DIR) --target benchmarks -j $(JOBS)
	@for b in $(BUILD_DIR)/bench/bench-*; do [ -x "$$b" ] && "$$b"; done

SECONDS ?= 20
fuzz:
	fuzz/run-csv-fuzz $(SECONDS)
	GLOBE_PACK_DIR=$(CURDIR)/build/default/pack fuzz/run-fuzz $(SECONDS)

# The real program driven at random for MINUTES under the sanitizers (tests/soak/run-soak.sh).
MINUTES ?= 3
SOAK_SEED ?= 1
soak: PRESET = asan
soak: build content
	tests/soak/run-soak.sh $(CURDIR)/$(BUILD_DIR)/globe-ar $(CURDIR)/$(PACK_DIR) $(MINUTES) $(SOAK_SEED) $(CURDIR)/$(BUILD_DIR)/soak

# The browser build: the WebAssembly libraries (built once from Debian's sources into a cache outside the
# clone, scripts/web-deps), then the program and its site in build/web, which reads the default build's pack.
WEB_CMAKE_DIR = build/web-cmake
web-deps:
	@scripts/install-deps --web --check 2>/dev/null || scripts/install-deps --web
	@scripts/web-deps >/dev/null

web: web-deps
	@$(MAKE) --no-print-directory content PRESET=default
	@prefix=$$(scripts/web-deps --print-prefix); \
	grep -qx "GLOBE_WEB_PREFIX:PATH=$$prefix" $(WEB_CMAKE_DIR)/CMakeCache.txt 2>/dev/null || \
	cmake --preset web -DGLOBE_WEB_PREFIX=$$prefix $(if $(CI),-DGLOBE_WERROR=ON)
	cmake --build $(WEB_CMAKE_DIR) -j $(JOBS)

# WEATHER_PROXY: where /weather/ goes (tools/globe-weather-proxy's address, http://127.0.0.1:8081).
PORT ?= 8080
serve: web
	scripts/serve-web build/web --port $(PORT) $(if $(WEATHER_PROXY),--weather-proxy $(WEATHER_PROXY))

# The browser build walked in headless Chromium (tests/web/walk.js) on a phone held upright (390 x 844) and
# on a tablet (1024 x 768), the tracker reading the browser's camera: Chromium's fake one, playing three
# seconds of the demo feed that globe-y4m writes; then on a phone held sideways (844 x 390) with no camera
# at all, where the program falls back to its demo feed. Screenshots and logs in
# build/web-cmake/test-artifacts/web-walk*/. Then every module through the desktop's own walks
# (tests/web/walk-modules.sh). `make test` runs this where the web libraries are built (tests/web/run-walk.sh).
WEB_WALK_EXPECT = --expect "scene SceneMainAR loaded" --expect "Trackable Globe TRACKED" \
	--expect "check GUIDetailStandard(Clone): shown" --expect "check GuiPermissionRequest(Clone)/Panel/AcceptButton: shown"
WEB_WALK_Y4M = $(WEB_CMAKE_DIR)/test-artifacts/demo-camera.y4m
test-web: web
	@cd tests/web && { [ -f node_modules/.package-lock.json ] && cmp -s package-lock.json node_modules/.lock-copy || \
	  { npm ci && cp package-lock.json node_modules/.lock-copy; }; }
	cmake --build build/default --target globe-y4m
	@mkdir -p $(dir $(WEB_WALK_Y4M))
	build/default/globe-y4m --source demo:$(CURDIR)/build/default/pack/assets/ARDatasets/Globe.jpg \
	  --out $(WEB_WALK_Y4M) --frames 90
	node tests/web/walk.js build/web tests/web/web-walk.script $(WEB_CMAKE_DIR)/test-artifacts/web-walk \
	  --size 390x844 --size 1024x768 --camera $(WEB_WALK_Y4M) $(WEB_WALK_EXPECT) \
	  --expect "the tracker reads the browser's camera, 640x480" \
	  --reload tests/web/web-walk-reload.script --offline-reload \
	  --expect-reload "check CanvasEnter/ChildAR/ButtonPlayChild: shown" --expect-reload "check CanvasSceneMainAR: shown"; \
	  status=$$?; rm -f $(WEB_WALK_Y4M); exit $$status
	node tests/web/walk.js build/web tests/web/web-walk.script $(WEB_CMAKE_DIR)/test-artifacts/web-walk-no-camera \
	  --size 844x390 $(WEB_WALK_EXPECT) --expect "camera: none (NotFoundError)" \
	  --expect "the tracker reads demo of /pack/assets/ARDatasets/Globe.jpg"
	tests/web/walk-modules.sh build/web $(WEB_CMAKE_DIR)/test-artifacts/web-modules 844x390 1024x768

# The first screen's load in a cold browser over a 20 Mbit/s link with 40 ms latency, the site sent
# gzip-compressed: paced by the walk's server, then by Chromium's own throttling, each a check on the
# other. Times in the walk's lines; screenshots in
# $(WEB_CMAKE_DIR)/test-artifacts/first-screen*/.
web-first-screen: web
	node tests/web/walk.js build/web tests/web/first-screen.script $(WEB_CMAKE_DIR)/test-artifacts/first-screen \
	  --size 844x390 --link 20
	node tests/web/walk.js build/web tests/web/first-screen.script $(WEB_CMAKE_DIR)/test-artifacts/first-screen-chromium \
	  --size 844x390 --throttle 20

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
