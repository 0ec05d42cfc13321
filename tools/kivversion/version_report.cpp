/*
 * Ranks the installed version of a module against the release's version and writes the outcome as
 * lines of text. A version becomes a key of zero-padded parts, so that a plain text comparison of
 * two keys orders the versions; the newer and older tests, the list of newer modules and the
 * superseded section rest on it. The report takes the table and a list of newer modules made
 * beforehand, goes through the table section by section, then asks the caller's functions which
 * files exist to choose its suggestions. Those can end the report early when the project options
 * cannot be read. The table listing stands apart and compares the version texts themselves.
 */
#include "version_report.h"

#include "common/print_line.h"
#include "common/settings/key_value_reader.h"
#include "common/strings.h"
#include "platform/files.h"

#include <algorithm>
#include <array>
#include <compare>
#include <cstdio>

namespace kivversion {
namespace {

// Module names start at the left margin, so this indent is what tells a line of advice from the
// title above it.
constexpr std::string_view kAdvice = "            ";

std::string countLine(std::size_t n) { return " " + std::to_string(n) + " module(s) listed"; }

std::string advice(std::string_view text) {
    std::string s(kAdvice);
    s += text;
    return s;
}

// The underline is made from the title's own length, so a reworded title keeps a rule that fits.
void titled(std::vector<std::string>& out, const std::string& title) {
    out.push_back(title);
    out.push_back(std::string(title.size(), '-'));
}

// Month first with a 24-hour clock, whatever the regional settings: 21 December 2026, 9:05:07
// gives "12-21-2026 09:05:07".
std::string dateLine(const kiv::platform::LocalDateTime& t) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute, t.second);
    return buf;
}

// The advice of one suggestion block; false when the project options are needed and unreadable.
bool suggestions(const ReportInput& in, std::vector<std::string>& out) {
    // Each block below writes its module name first and its advice after it. Some combinations of
    // files add no advice, and the name then stands alone.
    auto has = [&](const char* name) { return in.exists(name); };
    // Only the exact code "XP" counts; another code, such as "2K", takes the wording for the other
    // systems.
    bool xp = in.osCode == "XP";
    out.push_back("KIVHAND.ICO");
    if (has("KIVHAND.ICO")) {
        out.push_back(advice("The file KIVHAND.ICO has been superseded by KIVICON.ICO"));
        out.push_back(has("KIVICON.ICO")
                          ? advice("This new file KIVICON.ICO is installed. When the new icon has been applied to "
                                   "KIV.EXE, the file KIVHAND.ICO can be removed.")
                          : advice("This new file KIVICON.ICO is NOT installed. Download it, apply the icon to "
                                   "KIV.EXE, then the file KIVHAND.ICO can be removed."));
    } else {
        out.push_back(advice("No comment."));
    }
    out.push_back("KIVANLIB.EXE");
    out.push_back(has("KIVANLIB.EXE") ? advice("This module has been superseded by KIVANLI1.EXE and KIVANLI2.EXE, "
                                               "so KIVANLIB.EXE may be removed.")
                                      : advice("No comment."));
    out.push_back("KEYPUSH.DLL");
    // Three outcomes: present on another system, present on XP, and absent. The second branch
    // needs no test of xp because the first has already taken the other systems.
    if (has("KEYPUSH.DLL") && !xp) {
        out.push_back(
            advice("You do not have Windows XP. The module KEYPUSH.DLL is only KIV-qualified for XP so "
                   "you can safely remove it from the KIV folder."));
    } else if (has("KEYPUSH.DLL")) {
        out.push_back(
            advice("You are running Windows XP. The version of this module cannot be checked. The "
                   "Date/time stamp should be March 19, 1999, 3:02:12pm."));
        // The date text may come with blanks around it, which would show inside the sentence, so
        // it is trimmed first.
        out.push_back(advice("It is " + kiv::trimBlanks(in.fileDateTime("KEYPUSH.DLL")) +
                             ", verify this date keeping in mind your regional date format (It may be off by 1 "
                             "hour)."));
    } else {
        out.push_back(xp ? advice("You have Windows XP. KIV for XP requires KEYPUSH.DLL. Download it.")
                         : advice("No comment."));
    }
    out.push_back("TABCTL32.OCX");
    out.push_back(has("TABCTL32.OCX") ? advice("Leave it in the KIV folder. This Microsoft module is now "
                                               "distributed as part of the Base Kit.")
                                      : advice("This Microsoft module is now distributed as part of the Base Kit."));
    out.push_back("KIVXML.EXE");
    // With KIVXML.EXE present but one of its two companions absent, neither branch applies and the
    // title gets no advice.
    if (!has("KIVXML.EXE"))
        out.push_back(advice("No comment."));
    else if (has("KIVXML2SCORE.EXE") && has("KIVXML05.EXE"))
        out.push_back(
            advice("You can safely remove KIVXML.EXE from the KIV folder as it has been superseded by "
                   "KivXML2Score.EXE which is already installed."));
    // Two blocks that advise licensed ACCS users.
    struct AccsBlock {
        const char* name;
        const char* first;
        const char* second;
    };
    for (const AccsBlock& b : {AccsBlock{"KIVXML07.EXE", "KIVXML2SCORE.EXE", "KIVXML05.EXE"},
                               AccsBlock{"KIVSIB07.EXE", "KIVSIB.EXE", "KIVSIB05.EXE"}}) {
        out.push_back(b.name);
        if (!has(b.name)) {
            out.push_back(advice("No comment."));
        } else if (has(b.first) && has(b.second)) {
            // Asked only once the module and both companions are found, so unreadable project
            // options matter to no other folder. On failure the lines so far stay in `out`, the
            // last of them being this module's name.
            auto accs = in.foundACCS();
            if (!accs) return false;
            out.push_back(*accs ? advice(std::string("You can safely remove ") + b.name +
                                         " from the KIV folder as it appears that you are a licensed ACCS user.")
                                : advice("No comment."));
        }
    }
    out.push_back("KIVXREF.EXE");
    if (has("KIVXREF.EXE")) {
        out.push_back(advice("KIVXREF.EXE has now replaced the DOS version which consisted of several modules."));
        if (has("KIVXREF5.EXE")) out.push_back(advice("KIVXREF5.EXE should NOT be removed"));
        if (has("KIVXREF.BAT"))
            out.push_back(
                advice("You can safely remove KIVXREF.BAT  from the KIV folder as it appears that you "
                       "have KIVXREF.EXE."));
        // KIVXREF5.EXE is left out of this list on purpose of the advice above, which says to keep
        // it.
        for (const char* old : {"KIVXREF0.EXE", "KIVXREF1.EXE", "KIVXREF2.EXE", "KIVXREF3.EXE", "KIVXREF4.EXE",
                                "KIVXREF6.EXE", "KIVXREF7.EXE", "KIVXREF8.EXE", "KIVXREF9.EXE"})
            if (has(old))
                out.push_back(advice(std::string("You can safely remove ") + old +
                                     " from the KIV folder as it appears that you have KIVXREF.EXE."));
    }
    return true;
}

}  // namespace

// Pads on the left with zeros and leaves a longer part whole: "178" gives "000178", "1234567"
// stays as it is. putKey pads by the same rule, so the two must change together.
std::string sixLong(std::string_view part) {
    std::string s(part);
    if (s.size() < 6) s.insert(0, 6 - s.size(), '0');
    return s;
}

namespace {

// The parts of versionKey, each given to `put` as its padding and its text.
template <typename Put>
void putKey(std::string_view version, Put put) {
    // Parts that the version does not give keep this filler, which ranks above any shorter number.
    std::array<std::string_view, 4> parts{"999999", "999999", "999999", "999999"};
    std::string_view rest = version;
    // At most three dots are split off. Whatever follows goes into the last part, further dots
    // included: "1.22.333.4.5" ends in "4.5", padded to "0004.5".
    for (std::size_t i = 0; i < 3; ++i) {
        std::size_t dot = rest.find('.');
        if (dot == std::string_view::npos) break;
        parts[i] = rest.substr(0, dot);
        rest = rest.substr(dot + 1);
    }
    // The last part is always the remainder, so a short version leaves its gap in the middle:
    // "1.2" fills the first and fourth parts and keeps the filler in the second and third. An
    // empty version ends in "000000".
    parts[3] = rest;
    for (std::string_view p : parts) put(p.size() < 6 ? 6 - p.size() : 0, p);
}

// A key made in a buffer of its own, for versions of ordinary length.
class ShortKey {
public:
    explicit ShortKey(std::string_view version) {
        // Each of the four parts takes six characters or its own length if longer, so a key never
        // exceeds the version's length plus 24. With 64 bytes, versions of up to 40 characters
        // fit; this test is what keeps the writes below within the buffer.
        fits_ = version.size() + 24 <= bytes_.size();
        if (!fits_) return;
        putKey(version, [this](std::size_t zeros, std::string_view part) {
            std::fill_n(bytes_.begin() + static_cast<std::ptrdiff_t>(size_), zeros, '0');
            std::copy(part.begin(), part.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(size_ + zeros));
            size_ += zeros + part.size();
        });
    }
    bool fits() const { return fits_; }
    // Holds a key only when fits() is true; otherwise nothing was written and the view is empty.
    // It points into this object and must not outlive it.
    std::string_view view() const { return {bytes_.data(), size_}; }

private:
    std::array<char, 64> bytes_;  // the first size_ written
    std::size_t size_ = 0;
    bool fits_ = false;
};

// versionKey(a) <=> versionKey(b).
std::strong_ordering compareKeys(std::string_view a, std::string_view b) {
    // The buffers spare the common case two string allocations. If either version is too long,
    // both keys are built as strings, so the order is the same on both paths.
    const ShortKey ka(a), kb(b);
    if (ka.fits() && kb.fits()) return ka.view() <=> kb.view();
    return versionKey(a) <=> versionKey(b);
}

}  // namespace

std::string versionKey(std::string_view version) {
    std::string key;
    key.reserve(24 + version.size());
    putKey(version, [&key](std::size_t zeros, std::string_view part) {
        key.append(zeros, '0');
        key += part;
    });
    return key;
}

bool IsOlderVersion(const ModuleRow& row) { return compareKeys(row.installedVersion, row.currentVersion) < 0; }

bool IsNewerVersion(const ModuleRow& row) { return compareKeys(row.installedVersion, row.currentVersion) > 0; }

// Text longer than the width is not cut; it pushes the columns after it to the right.
std::string sp(std::string_view text, std::size_t width) {
    std::string s(text);
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

// Rows without an installed version are dropped before the comparison, since their key would make
// them look newer.
std::vector<NewerModule> newerModules(const ModuleTable& table) {
    std::vector<NewerModule> newer;
    for (const auto& row : table)
        if (!kiv::trimBlanks(row.installedVersion).empty() && row.installed && IsNewerVersion(row))
            newer.push_back({row.name, row.installedVersion, row.currentVersion});
    return newer;
}

// Only a count of 1 has its own wording; 0 would be written with the plural.
std::string newerNotification(std::size_t count) {
    if (count == 1) return "Your installation contains one newer KIV module than the one known to KivVersion.";
    return "Your installation contains " + std::to_string(count) + " newer KIV modules than those known to KivVersion.";
}

// The two kinds of nothing differ: nullopt means the file could not be read, an empty string that
// it was read but gives no path. Only the first can stop the report.
std::optional<std::string> getGlobalOptions(std::string_view projectFile) {
    auto bytes = kiv::platform::readFile(projectFile);
    if (!bytes) return std::nullopt;
    std::vector<std::string> lines;
    std::string_view rest = *bytes;
    // `rest` is a view into `bytes`, while the lines are copies. A closing newline adds no empty
    // line, and a last line without one is still taken.
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Removes one carriage return of a CR LF ending; left in place, it would become part of
        // the path. Blanks at the end of the line stay.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
    }
    using kiv::settings::kProjectOptionsRules;
    return kiv::settings::lastValue(kiv::settings::parseKeyValueLines(lines, kProjectOptionsRules),
                                    kProjectOptionsRules, "ACCSPATH")
        .value_or("");
}

// The table and the list of newer modules must be set, as both pointers are followed without a
// test. `exists` must be callable too, and the other two functions whenever the files present lead
// to them. The list is printed as given, so it should come from the same table.
ReportLines versionReportLines(const ReportInput& in) {
    ReportLines report;
    auto& out = report.lines;
    const ModuleTable& table = *in.table;
    out.push_back(in.caption);
    out.push_back(dateLine(in.now));
    out.push_back("");
    out.push_back("List of modules which are newer than KivVersion");
    out.push_back("--------------------------- Installed ---------");
    // Padding the name to 17 carries it past the first 14-column print zone, so that the installed
    // version starts at column 28, under its heading, for short names as well.
    for (const auto& n : *in.newer)
        out.push_back(
            kiv::PrintLine().text(sp(n.name, 17)).zone().text(n.installedVersion).zone().text(n.currentVersion).str());
    out.push_back(countLine(in.newer->size()));
    out.push_back("");

    titled(out, "List of modules which are not installed");
    std::size_t count = 0;
    for (const auto& row : table)
        if (!row.installed) {
            out.push_back(row.name + "  Current version is " + row.currentVersion);
            ++count;
        }
    out.push_back(countLine(count));

    if (in.listUpToDate) {
        out.push_back("");
        titled(out, "List of modules which are up to date");
        count = 0;
        // Equality of the texts is asked here, not of the keys. The test for an empty current
        // version keeps out rows where both versions are empty and would therefore match.
        for (const auto& row : table)
            if (row.installed && !row.currentVersion.empty() && row.installedVersion == row.currentVersion) {
                out.push_back(sp(row.name, 20) + "     " + row.currentVersion);
                ++count;
            }
        out.push_back(countLine(count));
    }

    out.push_back("");
    titled(out, "List of modules which have been superseded");
    count = 0;
    // A blank current version is skipped because its key would rank nearly any installed version
    // as older.
    for (const auto& row : table)
        if (row.installed && !kiv::trimBlanks(row.currentVersion).empty() && IsOlderVersion(row)) {
            out.push_back(
                kiv::PrintLine()
                    .text(row.name)
                    .zone()
                    .text("Current version is " + row.currentVersion + "  Installed version is " + row.installedVersion)
                    .str());
            ++count;
        }
    out.push_back(countLine(count));

    out.push_back("");
    out.push_back("Installation optimization suggestions");
    out.push_back("-------------------------------------");
    // A stopped report keeps the finished sections and the suggestions so far, but has no closing
    // line; the flag tells the caller.
    if (!suggestions(in, out)) {
        report.aborted = true;
        return report;
    }
    out.push_back("");
    out.push_back(" End of report");
    return report;
}

// The widths 20, 4, 18 and 19 are shared by the heading and the rows and must be changed in both.
// Unlike the report, it has one line for each row, so the closing count is the table's size.
std::vector<std::string> tableListingLines(const std::string& caption, const ModuleTable& table) {
    std::vector<std::string> out{caption, "", "Current KivVersion database and installed file info", ""};
    out.push_back(sp("Name", 20) + sp("Cat", 4) + sp("Version(current)", 18) + sp("Version(installed)", 19) +
                  "Remark ");
    out.push_back("------------------- --- ----------------- ------------------ ------ ");
    for (const auto& row : table) {
        std::string line = sp(row.name, 20) + sp(row.category, 4) + sp(row.currentVersion, 18);
        // Blanks around the versions are ignored and no order is worked out: the remark says only
        // that the texts differ. An installed module without a version is therefore marked when a
        // current one is known.
        if (row.installed) {
            line += sp(row.installedVersion, 19);
            if (kiv::trimBlanks(row.currentVersion) != kiv::trimBlanks(row.installedVersion))
                line += "Version difference";
        } else {
            // The 19 blanks stand in for the installed version, so the remark stays in its column.
            line += std::string(19, ' ') + "Not installed";
        }
        out.push_back(line);
    }
    out.push_back(countLine(table.size()));
    return out;
}

}  // namespace kivversion
