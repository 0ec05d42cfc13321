// A program loads the graphical back end only when it needs real windows: never
// without a display or with a session script, and with a display only once it
// shows or asks something, or looks at the screen.
#include "tests/testkit/fixtures.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace kiv {
namespace {

namespace fs = std::filesystem;

// An environment variable set for one test, given back afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (previous_)
            ::setenv(name_, previous_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

// The libraries the dynamic loader reported loading, from its LD_DEBUG files.
std::string loadedLibraries(const fs::path& folder) {
    std::string all;
    for (const auto& entry : fs::directory_iterator(folder)) all += testkit::hostBytes(entry.path());
    return all;
}

TEST(GraphicalBackEnd, IsLoadedOnlyWhenAProgramNeedsRealWindows) {
    // A display that is not there: a program that loads the back end finds no
    // display and goes on without windows.
    const char* absent = ":2999";
    struct Case {
        const char* program;
        const char* display;
        std::optional<std::string> script;
        bool loaded;
        const char* output;
    } cases[] = {
        {"KIVGETOS.EXE", "", std::nullopt, false, "KIVGETOS.TXT"},      // no display: headless, no user
        {"KIVGETOS.EXE", absent, "", false, "KIVGETOS.TXT"},            // a session script
        {"KIVGETOS.EXE", absent, std::nullopt, false, "KIVGETOS.TXT"},  // nothing to show
        {"KIVMONIT.EXE", "", std::nullopt, false, "KivMonit.TXT"},
#if defined(KIV_GUI)
        {"KIVMONIT.EXE", absent, std::nullopt, true, "KivMonit.TXT"},  // it measures the screen
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " DISPLAY=" + c.display + (c.script ? " with a script" : ""));
        testkit::SessionRunner runner;
        fs::path log = runner.folder().root() / "loader";
        fs::create_directory(log);
        ScopedVariable display("DISPLAY", c.display);
        ScopedVariable debug("LD_DEBUG", "files");
        ScopedVariable output("LD_DEBUG_OUTPUT", (log / "ld").string());
        auto r = runner.run(c.program, "", c.script);
        EXPECT_EQ(r.status, 0) << r.transcript;
        EXPECT_TRUE(runner.folder().exists(std::string("KIV/") + c.output));
        std::string libraries = loadedLibraries(log);
        ASSERT_NE(libraries.find("file="), std::string::npos) << "the loader reported nothing";
        std::string graphical;
        for (const char* library : {"libwx", "libgtk", "libgdk", "libX11", "kivgui"})
            if (libraries.find(library) != std::string::npos) graphical += std::string(" ") + library;
        EXPECT_EQ(!graphical.empty(), c.loaded) << graphical;
    }
}

}  // namespace
}  // namespace kiv
