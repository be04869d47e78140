# The Windows program, cross-built with mingw-w64 and run under Wine.
#   make win           build build/win/vestrel.exe with vst.db beside it
#   make test-windows  the Windows unit tests and the window tests, under
#                      Xvfb and a private Wine prefix
#   make run-windows   start vestrel.exe under Wine (needs a display)
#   make screenshot    docs/screenshot.png, the started window, under Xvfb

WIN := $(BUILD)/win
WIN_DIR := $(CURDIR)/$(WIN)
WIN_TOOLCHAIN := $(CURDIR)/cmake/mingw-w64.cmake
# GoogleTest built and installed for the cross target, found as a package:
# building it from the sources inside the project would define its targets
# twice.
WIN_GTEST := $(CURDIR)/$(BUILD)/win-gtest
WIN_GTEST_CONFIG := $(WIN_GTEST)/lib/cmake/GTest/GTestConfig.cmake
GTEST_SOURCES ?= /usr/src/googletest

.PHONY: deps-windows win test-windows run-windows screenshot

deps-windows:
	tools/install-deps.sh native windows

$(WIN_GTEST_CONFIG):
	cmake -S $(GTEST_SOURCES) -B $(BUILD)/win-gtest-build -DCMAKE_TOOLCHAIN_FILE=$(WIN_TOOLCHAIN) \
	  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$(WIN_GTEST) -Dgtest_force_shared_crt=ON
	cmake --build $(BUILD)/win-gtest-build -j$(JOBS)
	cmake --install $(BUILD)/win-gtest-build

# The native build provides vstdb, which writes the bundled database.
win: deps-windows build $(WIN_GTEST_CONFIG)
	cmake -S . -B $(WIN) -DCMAKE_TOOLCHAIN_FILE=$(WIN_TOOLCHAIN) -DCMAKE_RUNTIME_OUTPUT_DIRECTORY=$(WIN_DIR) \
	  -DVESTREL_PRODUCER=$(BIN)/vstdb -DGTest_DIR=$(dir $(WIN_GTEST_CONFIG))
	cmake --build $(WIN) -j$(JOBS)

test-windows: win
	app/tests/run_window_tests.sh $(WIN_DIR)

test: test-windows

screenshot: win
	app/tests/take_screenshot.sh $(WIN_DIR) docs/screenshot.png

run-windows: win
	@if [ -z "$$DISPLAY" ]; then \
	  echo "run-windows: there is no display (DISPLAY is not set), so the window cannot be shown."; \
	  echo "Start it on a virtual display instead:  xvfb-run -a make run"; \
	  exit 1; \
	fi
	cd $(WIN) && WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wine ./vestrel.exe
