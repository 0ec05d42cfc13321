// A program loads the graphical back end only when it needs real windows: never
// without a display or with a session script, and with a display only once it
// shows or asks something, or looks at the screen.
#include "tests/testkit/fixtures.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <elf.h>
#include <cstdlib>
#include <cstring>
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

// How an executable is linked, from its ELF program headers: a program interpreter
// (the dynamic loader) and the libraries it names.
struct Linking {
    bool interpreter = false;
    int neededLibraries = 0;
};

template <typename T>
T readAt(const std::string& bytes, std::size_t offset) {
    T value{};
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T))
        ADD_FAILURE() << "a header beyond the file's end";
    else
        std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

Linking linkingOf(const fs::path& program) {
    std::string bytes = testkit::hostBytes(program);
    auto header = readAt<Elf64_Ehdr>(bytes, 0);
    EXPECT_EQ(std::memcmp(header.e_ident, ELFMAG, SELFMAG), 0) << program;
    EXPECT_EQ(header.e_ident[EI_CLASS], ELFCLASS64) << program;
    Linking linking;
    for (std::size_t i = 0; i < header.e_phnum; ++i) {
        auto segment = readAt<Elf64_Phdr>(bytes, header.e_phoff + i * header.e_phentsize);
        if (segment.p_type == PT_INTERP) linking.interpreter = true;
        if (segment.p_type != PT_DYNAMIC) continue;
        for (std::size_t at = 0; at + sizeof(Elf64_Dyn) <= segment.p_filesz; at += sizeof(Elf64_Dyn)) {
            auto entry = readAt<Elf64_Dyn>(bytes, segment.p_offset + at);
            if (entry.d_tag == DT_NULL) break;
            if (entry.d_tag == DT_NEEDED) ++linking.neededLibraries;
        }
    }
    return linking;
}

TEST(GraphicalBackEnd, IsLoadedOnlyWhenAProgramNeedsRealWindows) {
    // The witness of the static programs below reads a dynamic program as one.
    Linking dynamic = linkingOf("/bin/true");
    ASSERT_TRUE(dynamic.interpreter);
    ASSERT_GT(dynamic.neededLibraries, 0);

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
        Linking linking = linkingOf(fs::path(KIV_DIST_DIR) / c.program);
        if (!linking.interpreter) {
            // Linked statically: no dynamic loader runs, and no library can be loaded.
            EXPECT_EQ(linking.neededLibraries, 0);
            EXPECT_FALSE(c.loaded) << "a static program cannot load the graphical back end";
            continue;
        }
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
