/*
 * Loads the C math library at run time to call one of its functions, and checks the error text for
 * a library and a function that do not exist.
 */
#include "platform/shared_library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace kiv::platform {
namespace {

TEST(SharedLibrary, GivesTheLibrarysFunctions) {
    SharedLibrary math("libm.so.6");
    // The template argument has to match the real signature of hypot, since the symbol is only
    // cast to it.
    auto* hypotenuse = math.function<double(double, double)>("hypot");
    EXPECT_DOUBLE_EQ(hypotenuse(3, 4), 5);
}

TEST(SharedLibrary, AMissingLibraryOrFunctionIsAnErrorThatNamesIt) {
    try {
        SharedLibrary missing("libkiv-not-there.so.1");
        FAIL() << "opened";
    } catch (const std::runtime_error& e) {
        // Only the text up to the loader's reason is compared, as the wording of that reason is
        // the system's.
        EXPECT_NE(std::strstr(e.what(), "the library libkiv-not-there.so.1 cannot be loaded: "), nullptr) << e.what();
    }
    SharedLibrary math("libm.so.6");
    try {
        math.function<void()>("kivNoSuchFunction");
        FAIL() << "found";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::strstr(e.what(), "the library libm.so.6 has no kivNoSuchFunction: "), nullptr) << e.what();
    }
}

}  // namespace
}  // namespace kiv::platform
