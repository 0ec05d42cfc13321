/*
 * Compares the whole filter string, the entry number and the single-file flag for the suffixes of
 * the table and for suffixes outside it.
 */
#include "open_file_filter.h"

#include <gtest/gtest.h>

namespace kivnames {
namespace {

TEST(DialogFilter, EachSuffixAddsItsEntryAndShowsIt) {
    struct Case {
        const char* suffix;
        const char* added;
        int entry;
        bool singleOnly;
    } cases[] = {
        {"MUS", "|Score music (*.mus)|*.mus|Score music (*.pag)|*.pag", 2, false},
        {"PAG", "|Score music (*.mus)|*.mus|Score music (*.pag)|*.pag", 3, false},
        {"AFM", "|Adobe font metrics (*.afm)|*.afm", 2, true},
        {"EXE", "|Score utilities (*.exe)|*.exe", 2, true},
        {"NIF", "|NIFF file (*.nif)|*.nif", 2, true},
        {"XML", "|MusicXML file (*.xml)|*.xml", 2, true},
        {"SCR", "|PREFerence file (*.scr)|*.scr", 2, true},
        {"EPS", "|Sibelius EPS (*.eps)|*.eps", 2, false},
        {"mus", "|User type (*.mus)|*.mus", 2, false},
        {"", "|User type (*.)|*.", 2, false},
        {"VBP", "|User type (*.VBP)|*.VBP", 2, false},
    };
    for (const Case& c : cases) {
        DialogFilter f = dialogFilter(c.suffix);
        // The suffix is added to the failure text because the cases share one loop.
        EXPECT_EQ(f.filter, std::string("All files (*.*)|*.*") + c.added) << c.suffix;
        EXPECT_EQ(f.entry, c.entry) << c.suffix;
        EXPECT_EQ(f.singleOnly, c.singleOnly) << c.suffix;
    }
}

}  // namespace
}  // namespace kivnames
