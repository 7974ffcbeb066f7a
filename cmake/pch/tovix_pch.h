// The headers that nearly every file of the tree parses, compiled once per
// build. Test programs also get GoogleTest and GoogleMock.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#ifdef TOVIX_PCH_TESTS
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#endif
