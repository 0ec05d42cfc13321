/*
 * Builds a text report on which files of the suite are present and with what dates, writes it to
 * disk and opens it in the viewer. writeSupportReport asks first, then supportReportLines walks
 * the fixed section tables and the paths from the settings. The names pass through FileTest, which
 * appends one line each to a SupportReport, so the order of the calls is the order of the report.
 * Bare names are looked up in the current folder, so the result depends on that folder at the time
 * of the call.
 */
#include "control/shell/report/support_report.h"

#include "common/date_time_text.h"
#include "common/file_paths.h"
#include "common/launch/help_and_engine.h"
#include "common/print_line.h"
#include "common/strings.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/text_lines.h"
#include "platform/win_path.h"

namespace kiv::shell {
namespace {

using platform::Icon;

// Has to stay even: FileTest fills up to it in steps of two characters and would overshoot an odd
// width by one.
constexpr std::size_t kDottedWidth = 54;
constexpr std::size_t kDateWidth = 32;
constexpr std::size_t kSectionWidth = 89;

// Holds views only; the tables below fill it from string literals, which live as long as the
// program.
struct Section {
    std::string_view title;
    std::vector<std::string_view> files;
};

// The suite's own files, section by section.
const std::vector<Section>& suiteSections() {
    static const std::vector<Section> sections = {
        {"General",
         {"KIV.EXE", "KIVCNTRL.HLP", "KIVCNTRL.INI", "KIVPROJ.PRO", "KIVFOLDR.EXE", "KIVNAMES.EXE", "KIVOLE.EXE",
          "NAMES.KIV", "NAMESEPS.KIV", "NAMESXML.KIV", "KIVVERSION.EXE"}},
        {"Service",
         {"KIVCBLS.EXE",   "KIVCLEAN.EXE",     "KIVCUT.EXE",   "KIVCOMBI.EXE",  "KIVEDIT2.EXE",  "KIVFOLDR.EXE",
          "KIVFONTC.EXE",  "KIVFRENCH.EXE",    "KIVGETOS.EXE", "KIVLEDGER.EXE", "KIVLOG.LOG",    "KIVLOGB.LOG",
          "KIVMONIT.EXE",  "KIVPLAY.EXE",      "KIVPROOF.EXE", "KIVRECOV.EXE",  "KIVRIP.EXE",    "KIVSTAVES.EXE",
          "KIVSYSTEM.EXE", "KIVSYSTEMRIP.EXE", "KIVTTOS.EXE",  "KIVVERT.EXE",   "KIVWINHELP.EXE"}},
    };
    return sections;
}

// Listed after the editors, in this order. An entry added here changes the line counts that the
// test of the whole report expects.
const std::vector<Section>& companionSections() {
    static const std::vector<Section> sections = {
        {"Anlib", {"KIVANLIB.EXE", "KIVANLI1.EXE", "KIVANLI2.EXE"}},
        {"Clef", {"KIVCLEF.BAT", "KIVCLEF1.EXE", "KIVCLEF2.EXE", "KIVCLEF3.EXE", "KIVCLEF4.EXE", "KIVCLEF5.EXE"}},
        {"Dur", {"KIVDUR.BAT", "KIVDUR1.EXE", "KIVDUR2.EXE", "KIVDUR3.EXE", "KIVDUR4.EXE", "KIVDUR.PRO"}},
        {"Draw", {"KIVDRAW.EXE", "KIVDRAW.TXT"}},
        {"EPS", {"KIVEPS01.EXE", "KIVEPS5.EXE", "KIVEPS01.TXT", "KIVEPSFX.EXE"}},
        {"Find", {"KIVFIND.EXE", "KIVFIND2.EXE", "KIVFIND9.EXE", "CARCIW60.DLL", "CARCLW60.DLL", "CARFSW20.DLL"}},
        {"Input",
         {"KIVINPUT.EXE", "KIVC.EXE", "KIVINPUT.TXT", "KIVINTAB.EXE", "KIVINTAB.TXT", "KIVCVTAB.EXE", "KIVEDTAB.EXE",
          "KIVLITAB.EXE", "KIVINPUTW.EXE", "KIVCW.EXE"}},
        {"Sib",
         {"KIVSIB.EXE", "KIVSIB05.EXE", "KIVSIB50.EXE", "KIVSIB06.EXE", "KIVSIB07.EXE", "KIVSIB09.TXT",
          "KIVSIB16.TXT"}},
        {"Split",
         {"KIVSPLIT.BAT", "KIVSPLI1.EXE", "KIVSPLI2.EXE", "KIVSPLI5.EXE", "KIVSPLI6.EXE", "KIVSPLIT.PRO",
          "KIVSPLI6.PRO", "KIVDECOM.EXE", "KIVSPPHY.EXE", "KIVXTRACT.EXE"}},
        {"Stack", {"KIVSTACK.EXE"}},
        {"Text", {"KIVTEXT.EXE", "KIVTEXT5.EXE", "KivTextEQ.TXT", "KivTextCO.TXT", "KivText10J.TXT", "KIVTEXT.PRO"}},
        {"Thema", {"KIVTHEMA.EXE"}},
        {"Tpose", {"KIVTPOSE.EXE"}},
        {"Xlyr", {"KIVXLYR.EXE", "KIVXLYR.BAT", "KIVXLYR1.EXE", "KIVXLYR2.EXE", "KIVXLYR3.EXE", "KIVXLYR4.EXE"}},
        {"XML",
         {"KIVXML.EXE", "KIVXML05.EXE", "KIVXMS05.EXE", "KIVXML07.EXE", "KIVXML16.TXT", "KIVXMLEQ.TXT",
          "KIVSCORE2XML.EXE", "KIVMULTISTAFFPART.EXE", "KIVXML2SCORE.EXE", "KIVXMLXTRACT.EXE", "KIVXMLISOLATE.EXE"}},
        {"Xref", {"KIVXREF.EXE", "KIVXREF5.EXE", "KIVXREF5.ASM", "KIVXREF.PRO"}},
        {"Ad", {"KIVAD.EXE", "KIVAD5.EXE"}},
        {"Check Part", {"KIVCHECKPART.EXE", "KIVCHECKPARTSORT.EXE"}},
    };
    return sections;
}

void tests(SupportReport& report, std::string_view title, const std::vector<std::string>& files) {
    report.line(sectionLine(title));
    for (const std::string& f : files) report.FileTest(f);
}

// Copies the views into strings so that the fixed tables and the paths from the settings go
// through the same function.
void tests(SupportReport& report, const Section& section) {
    tests(report, section.title, std::vector<std::string>(section.files.begin(), section.files.end()));
}

// The files in the folder of a setting: the setting with characters removed from
// its end until it ends in "\"; an empty folder leaves the bare names.
std::vector<std::string> inFolder(std::string_view setting, std::initializer_list<std::string_view> names) {
    // With the setting "C:\ACCS\ACCS.EXE" the folder is "C:\ACCS\" and the name ACCS.BIN becomes
    // "C:\ACCS\ACCS.BIN".
    std::string folder = justPath(setting);
    std::vector<std::string> out;
    for (std::string_view n : names) out.push_back(folder + std::string(n));
    return out;
}

// The file's name as the folder listing gives it (normal files only), or empty.
std::string listedName(std::string_view path) {
    std::string folder = justPath(path);
    std::string name = withoutPath(path);
    // An empty setting, or one that ends in "\", has no file name to look for.
    if (name.empty()) return {};
    for (const auto& entry : platform::listFolder(folder.empty() ? platform::currentFolder() : folder))
        if (!entry.isFolder && equalsIgnoreCase(entry.name, name)) return entry.name;
    return {};
}

std::string headerLine(std::string_view versionText) {
    platform::LocalDateTime now = platform::now();
    return PrintLine()
        .text("Debug summary for Support . . . . . . . . . . . . . . ")
        .text(versionText)
        .text(" Stamp = ")
        .text(dateText(now))
        .zone()
        .text(timeText(now))
        .str();
}

}  // namespace

void SupportReport::FileTest(std::string_view name) {
    std::string spelling = listedName(name);
    // The comparison is with the whole name passed in, so a found file given with its folder still
    // gets its bare listed name at the end of the line; only a bare name in the listed spelling
    // gets none.
    if (spelling == name) spelling.clear();
    std::string text(name);
    // An odd length takes one blank first, so that the dots of all lines stand in the same
    // columns: 11 characters become 12, and 21 pairs fill up to 54. A name of 54 or more
    // characters gets no dots and is not cut.
    if (text.size() % 2 == 1) text += ' ';
    while (text.size() < kDottedWidth) text += ". ";
    if (FileExists(name)) {
        std::string when = fileDateTimeText(name);
        // The max keeps a longer text from being cut. A date and time of 19 characters gets 13
        // blanks, so after a name of up to 54 characters the listed spelling starts at column 89.
        when.resize(std::max(when.size(), kDateWidth), ' ');
        text += when + "  " + spelling;
    } else {
        text += "not located";
    }
    line(std::move(text));
}

void SupportReport::FileInclude(std::string_view name) {
    line("");
    line("File contents of " + std::string(name) + ":");
    line(std::string(29, '-'));
    // A file that cannot be read adds nothing here, and the heading above it stays.
    if (auto lines = platform::readLines(name))
        for (std::string& l : *lines) line(std::move(l));
}

std::string sectionLine(std::string_view title) {
    std::string text = " " + std::string(45, '-') + " " + std::string(title) + " ";
    // The frame takes 48 characters besides the title, so "General" makes 55 and gets 34 hyphens.
    // The test also keeps the unsigned subtraction from wrapping when a title has more than 41
    // characters.
    if (text.size() < kSectionWidth) text += std::string(kSectionWidth - text.size(), '-');
    return text;
}

std::vector<std::string> supportReportLines(const SharedValues& values) {
    const settings::ControlSettings& c = values.control;
    SupportReport report;
    report.line(headerLine(values.versionText));
    report.line("");
    report.line("Current directory . . . . . . . . . . . . . . . . . . " + platform::currentFolder());
    report.line("");
    for (const Section& s : suiteSections()) tests(report, s);
    // The first four names are settings. One that is empty still gets its line, dots followed by
    // "not located", so the section has the same number of lines for all settings.
    tests(report, "SCORE",
          {c.scorePath, c.pagePath, c.scorlasPath, c.justPath, "KIVFONTC.EXE", "KIVSCHLP.EXE", "KIVSCORE.EXE",
           "KIVSKORE.EXE", "KEYPUSH.DLL"});
    std::vector<std::string> editors{c.notepadPath, "c:\\windows\\notepad.EXE", c.wordpadPath};
    if (!c.lascorPath.empty()) {
        editors.push_back(c.lascorPath);
        // Swaps the last four characters for ".DAT": "C:\LASCOR\LASCOR.EXE" gives
        // "C:\LASCOR\LASCOR.DAT". A path shorter than four characters is dropped whole, since the
        // subtraction would wrap below zero.
        std::size_t keep = c.lascorPath.size() >= 4 ? c.lascorPath.size() - 4 : 0;
        editors.push_back(c.lascorPath.substr(0, keep) + ".DAT");
    }
    for (const char* f :
         {"c:\\Program Files\\Accessories\\wordpad.EXE", "c:\\Program Files\\Windows NT\\Accessories\\wordpad.EXE",
          "c:\\windows\\CLIPBRD.EXE", "c:\\windows\\system32\\CLIPBRD.EXE"})
        editors.emplace_back(f);
    tests(report, "Editors", editors);
    for (const Section& s : companionSections()) tests(report, s);

    report.line("");
    // This heading has no files of its own; it stands between two empty lines above the sections
    // for the outside programs.
    report.line(sectionLine("3rd party"));
    report.line("");
    tests(report, "ACCS",
          inFolder(c.accsPath, {"ACCS.EXE", "ACCS.BIN", "ACCS.INI", "ACCS.KRN", "ACCSKERN.EXE", "CFG-10.BIN",
                                "CFG-13.BIN", "KRN-BIN.EXE"}));
    // KIVLJ.EXE is tested by its bare name, while LJ.EXE is looked for in the folder of its
    // setting; the BEAM section below is put together the same way.
    std::vector<std::string> lj{"KIVLJ.EXE"};
    for (auto& f : inFolder(c.ljPath, {"LJ.EXE"})) lj.push_back(f);
    tests(report, "LJ", lj);
    std::vector<std::string> beam{"KIVBEAM.EXE"};
    for (auto& f : inFolder(c.beamPath, {"BEAM.EXE", "BEAMPREF.EXE", "SLANT.EXE"})) beam.push_back(f);
    tests(report, "BEAM", beam);
    tests(report, "seps4id", {"KIVSEPS4ID.EXE", c.seps4idProgramPath});
    tests(report, "MidiScor, Lascor", {c.midiScorPath, c.lascorPath});
    report.FileInclude("KIVCNTRL.INI");
    // lines() refers into the local report, so the return by value copies the lines before the
    // report is destroyed.
    return report.lines();
}

void writeSupportReport(const SharedValues& values) {
    if (platform::msgBox("Do you want to generate file KIVDEBUG.TXT for a support request?", Icon::Exclamation,
                         platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    // The kiv:: is needed: a plain inFolder would find the helper above, which takes a list of
    // names and hides the common one.
    std::string path = kiv::inFolder(platform::currentFolder(), kSupportReportName);
    // Written whole or not at all; no handle stays open while the editor runs.
    if (!platform::writeLines(path, supportReportLines(values))) {
        platform::msgBox("File KIVDEBUG.TXT could not be written in directory " + platform::currentFolder() + ".",
                         Icon::Information);
        return;
    }
    platform::msgBox("Created file KIVDEBUG.TXT in directory \r\n" + values.startFolder, Icon::Information);
    launch::ViewFile(path, values.viewerProgram, values.osCode);
}

}  // namespace kiv::shell
