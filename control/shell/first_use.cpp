/*
 * Leads the user through a fixed run of dialogs that locate the SCORE programs and related tools,
 * then writes the answers as the control file. Wizard gathers them in one ControlSettings, which
 * starts empty and reaches the disk in the last step, so a run that ends early leaves that file
 * unwritten. The SCORE path is settled first because deriveFromScorePath fills further paths from
 * it. scoreFolder_ carries SCORE's folder between steps as the place where file selection starts.
 * Cancel at a step's offer leaves its link empty, while fail ends the program.
 */
#include "control/shell/first_use.h"

#include "control/shell/board_links.h"
#include "control/shell/platform_query.h"

#include "common/command_text.h"
#include "common/file_paths.h"
#include "common/launch/folder_answer.h"
#include "common/launch/folder_pick.h"
#include "common/launch/run_and_wait.h"
#include "common/strings.h"
#include "common/tools/selection_handlers.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/text_lines.h"

#include <array>
#include <initializer_list>

namespace kiv::shell {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using settings::ControlSettings;

constexpr const char* kScore3 = "C:\\SCORE\\SCORE.EXE";
constexpr const char* kScore4 = "C:\\SCOR4\\SCOR4.EXE";

// One tool of the third step of outside links: its offer, selection and test.
struct ToolLink {
    OutsideTool tool;
    // Points to the member of ControlSettings that the step fills, so one loop in outsideTools
    // serves every entry of the table.
    std::string ControlSettings::*value;
    std::vector<std::string> offer;
    std::string prompt;
    std::string failure;
    std::string confirmation;  // empty: no confirmation box
};

const std::vector<ToolLink>& toolLinks() {
    static const std::vector<ToolLink> links{
        {OutsideTool::Accs,
         &ControlSettings::accsPath,
         {"You can select the ACCS program to be linked to KIV. The filename is ACCS.EXE.",
          "KIV and some KIV utilities can call this utility.", "",
          "If you do not want to link ACCS to KIV, just Cancel."},
         "Select the ACCS program ACCS.EXE",
         "An incorrect name was given to link ACCS.EXE",
         "You selected the ACCS program: "},
        {OutsideTool::LJ,
         &ControlSettings::ljPath,
         {"You can select the LJ program to be linked to KIV. The filename is LJ.EXE.",
          "KIV and some KIV utilities can call this utility.", "",
          "If you do not want to link LJ to KIV, just Cancel."},
         "Select the LJ program LJ.EXE",
         "An incorrect name was given to link LJ.EXE",
         "You selected the LJ program: "},
        {OutsideTool::Beam,
         &ControlSettings::beamPath,
         {"You can select the BEAM program to be linked to KIV. The filename is BEAM.EXE.",
          "KIV and some KIV utilities can call this utility.", "",
          "If you do not want to link BEAM to KIV, just Cancel."},
         "Select the BEAM program BEAM.EXE",
         "An incorrect name was given to link BEAM.EXE",
         "You selected the BEAM program: "},
        {OutsideTool::MidiScor,
         &ControlSettings::midiScorPath,
         {"You can select the MidiScor program to be linked to KIV. The filename is MIDISCOR.EXE.",
          "KIV can call this utility.", "", "If you do not want to link MidiScor to KIV, just Cancel."},
         "Select the MidiScor program MIDISCOR.EXE",
         "An incorrect name was given to link MIDISCOR.EXE",
         "You selected the MidiScorPath program: "},
        {OutsideTool::Lascor,
         &ControlSettings::lascorPath,
         {"You can select the LASCOR program to be linked to KIV.",
          "The filename must be LASCORnn.EXE where nn are digits.",
          "If you do not want to link LASCOR to KIV, just Cancel."},
         "Select the LASCOR program LASCORnn.EXE",
         "An incorrect name was given to link LASCORnn.EXE",
         "You selected the LASCOR program: "},
        {OutsideTool::Seps4id,
         &ControlSettings::seps4idProgramPath,
         {"You can select the 'seps4id' program to be linked to KIV.", "",
          "If you do not want to link 'seps4id' to KIV, just Cancel."},
         "Select the seps4id program",
         "No name was given to link 'seps4id'.",
         ""},
    };
    return links;
}

// PAGE, SCORLAS and JUST, offered when SCORE did not bring them.
struct Companion {
    std::string ControlSettings::*value;
    std::string offerFirstLine, prompt, confirmation;
};
// PAGE has to stay first: when its offer is accepted, companions() sets the starting folder that
// the selections for SCORLAS and JUST use too.
const std::array<Companion, 3> kCompanions{{
    {&ControlSettings::pagePath, "You can select the PAGE(4) program to be linked to KIV", "Select the PAGE program",
     "You selected the PAGE program: "},
    {&ControlSettings::scorlasPath, "You can select the SCORLAS(4) program to be linked to KIV",
     "Select the SCORLAS program", "You selected the SCORLAS program: "},
    {&ControlSettings::justPath, "You can select the JUST program to be linked to KIV", "Select the JUST program",
     "You selected the JUST program: "},
}};

class Wizard {
public:
    explicit Wizard(const BoardLinks& board) : board_(board), v_(board.values) {}

    // The order matters. getOS comes before the steps that read the platform code, and the four
    // SCORE steps build on each other: a path is chosen, others are derived from it, then
    // companions and preferenceFile ask for what stayed empty. Cancel at the introduction skips
    // those four, yet the steps from winScore on still run, with scorePath empty.
    void run() {
        introduce();
        getOS(v_);
        dosBoxHint();
        if (ask(kIntroduction)) {
            scoreProgram();
            deriveFromScorePath(links_);
            companions();
            preferenceFile();
        }
        winScore();
        scoreEngine();
        afmFolder();
        outsideTools();
        editorsAndCleanUp();
        writeControlFile();
    }

private:
    static const std::vector<std::string> kIntroduction;

    std::string joined(const std::vector<std::string>& lines) const {
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? v_.lineBreak : "") + lines[i];
        return text;
    }
    void inform(const std::vector<std::string>& lines, const std::string& title = {}) const {
        platform::inform(joined(lines), title);
    }
    // OK/Cancel; closing the box counts as Cancel.
    bool ask(const std::vector<std::string>& lines) const {
        return platform::msgBox(joined(lines), Icon::Exclamation, Buttons::OKCancel) == Answer::OK;
    }
    // Ends the program through closeAndEnd, which must not return: callers such as exactlyOne have
    // no code for going on after a failure. The answers given so far are lost, as they exist in
    // memory alone until writeControlFile.
    [[noreturn]] void fail(const std::string& text) {
        platform::msgBox(text, Icon::Critical);
        board_.closeAndEnd();
    }
    // Returns false on Cancel; the callers then clear the value and go on, without offering the
    // selection a second time.
    bool confirm(const std::string& firstLine, const std::string& value) const {
        return ask({firstLine, "", value, "", "Is that OK?", "", "Note that to change this name you can",
                    "edit file KIVCNTRL.INI by hand."});
    }

    // The selection step: KIVNAMES.EXE picks files of `suffix` starting in `musicFolder`.
    names::NamesTable select(const std::string& suffix, const std::string& musicFolder, const std::string& prompt,
                             bool tellWhereTheSelectorBelongs = false) {
        tools::SelectionContext context{v_.startFolder, suffix, musicFolder, v_.osCode, v_.viewerProgram};
        tools::SelectionRow row{
            .namesFile = v_.namesFileName,
            .reader = names::kSwitchboardNames,
            .prompt = prompt,
            .selector = {tools::kSelector, true, launch::viaShell(launch::kSwitchboardShell), true, {}},
            .viewer = {{}, launch::kSwitchboardView},
        };
        if (!FileExists(v_.selector)) {
            std::string text = "Installation problem. KivNames.exe not located.";
            // Set in the call from scoreProgram, where the longer text also shows the expected
            // path and the parameters meant for the selector.
            if (tellWhereTheSelectorBelongs)
                text += v_.lineBreak + "The path where it is supposed to be is:" + v_.lineBreak + v_.selector +
                        v_.lineBreak + "With parameters:" + v_.lineBreak + tools::selectArguments(context, row);
            fail(text);
        }
        // An answer left by an earlier selection is no choice of the user's.
        platform::removeFile(tools::namesFilePath(context, row));
        // An empty table is left for the caller to judge: exactlyOne ends the program on it, while
        // winScore and scoreEngine give a message and go on.
        names::NamesTable table;
        forms::Form& logo = board_.logo;
        tools::selectFiles(table, row, context, {[&logo] { logo.hide(); }, [&logo] { logo.show(); }, {}});
        return table;
    }
    // A count of 0, as well as 2 or more, ends the program, so a step that uses this cannot be
    // left without a choice once its offer was accepted.
    std::string exactlyOne(const names::NamesTable& table) {
        if (table.count != 1) fail("One file must be selected. You selected" + vbStr(table.count) + " files.");
        return table.names[0];
    }

    void introduce() const {
        inform({"THIS PACKAGE AND ALL ITS COMPONENTS ARE SUPPLIED AS IS, WITHOUT WARRANTY OF ANY KIND.",
                "There are no warranties of merchantability or of fitness for any purpose,",
                "whether expressed or implied.", "No liability is accepted for any direct or consequential damages",
                "that may result from the use of this package or of any of its components.", "",
                "(This message and the following dialog only appear once at program initialization)"},
               "KIV - Disclaimer");
        inform({"KIV keeps some basic environmental information in its own registry file KIVCNTRL.INI.",
                "This file is created by the following dialog.",
                "If you want to create this file from scratch again, just erase it, and creation will begin at the "
                "next execution of KIV.",
                "Though discouraged, you can update this file yourself. Double-click the Maestro picture, then "
                "Editor from the menu."},
               "KIV - Registry");
    }

    void dosBoxHint() const {
        std::string_view code = v_.platformCode();
        // These four platform codes skip the hint; another code, an empty one included, shows it.
        if (code == "2K" || code == "XP" || code == "VI" || code == "SE") return;
        inform(
            {"Note that in Win98 you have to set the 'close on exit' property for tasks running",
             "under DOS. To do this, once you are in a 'DOS box', click on the button",
             "with the hand pointing to a document. Then set the 'Close on exit' option,",
             "then OK, then close the DOS box.", "The next time the same function is executed, the DOS box will close",
             "immediately at termination", "This does not appear to be necessary in Windows2000 and XP."},
            "KIV - Close on Exit message");
    }

    void scoreProgram() {
        bool score3 = FileExists(kScore3), score4 = FileExists(kScore4);
        if (score3 && score4) {
            bool yes = platform::msgBox(
                           joined({"Your system has both Score3 and Score4 on drive C.", "Do you want to link Score3? ",
                                   "", "Answer YES to link Score3, answer NO to link Score4"}),
                           Icon::Exclamation, Buttons::YesNo) == Answer::Yes;
            // After this exactly one of the two is set; an answer other than Yes links Score4.
            score3 = yes;
            score4 = !yes;
        }
        if (score3 || score4) {
            links_.scorePath = score3 ? kScore3 : kScore4;
            scoreFolder_ = justPath(links_.scorePath);
            return;
        }
        inform({"Your Score executable does not appear to be on a default location.",
                "(Default locations are assumed to be C:\\SCORE\\SCORE.EXE and C:\\SCOR4\\SCOR4.EXE).",
                "You can select the path via the following dialog."});
        // No starting folder is known yet, so an empty one is passed. scoreFolder_ stays empty on
        // this path until companions() sets it.
        links_.scorePath = exactlyOne(select("EXE", "", "Select the SCORE/SCOR4 executable: ", true));
    }

    void companions() {
        for (const Companion& c : kCompanions) {
            // A path that deriveFromScorePath found on disk is kept and not asked about.
            if (!(links_.*c.value).empty()) continue;
            if (!ask({c.offerFirstLine, "in the following file selection panel.", "(KIV needs to know where it is).",
                      "", "If you do not want to link this utility to KIV, just Cancel."}))
                continue;
            // Needed when SCORE was picked by hand, since scoreProgram then left the folder empty.
            // If justPath gives nothing, the start folder serves instead.
            if (c.value == &ControlSettings::pagePath) {
                scoreFolder_ = justPath(links_.scorePath);
                if (scoreFolder_.empty()) scoreFolder_ = v_.startFolder;
            }
            links_.*c.value = exactlyOne(select("EXE", scoreFolder_, c.prompt));
            if (!confirm(c.confirmation, links_.*c.value)) (links_.*c.value).clear();
        }
    }

    void preferenceFile() {
        // deriveFromScorePath sets this path for both program names it knows, so the question
        // comes up for a SCORE program with another file name.
        if (!links_.preferenceFilePath.empty()) return;
        inform({"You must select the PREFerence file to be linked to KIV", "in the following file selection panel.",
                "(KIV needs to know where it is. It MUST be in C:\\LIB or in C:\\SCOR4\\LIB or in a non-default "
                "location)."});
        links_.preferenceFilePath =
            exactlyOne(select("SCR", scoreFolder_.substr(0, 3), "Select a PREF file in the LIB directory"));
    }

    void winScore() {
        if (!ask({"Do you want to link WinScore?", "It usually resides in the Program Files\\WinScore directory.", "",
                  "If you do not want to link WinScore to KIV, just Cancel."}))
            return;
        names::NamesTable table = select("EXE", v_.startFolder, "Select the WinScore executable WSCORE.EXE");
        // Unlike in exactlyOne, an empty selection is not fatal: the WinScore paths stay empty and
        // run() goes on with the next step. With several names the first is taken.
        if (table.count < 1) {
            inform({"WinScore linkage failed. User canceled."});
            return;
        }
        links_.winScoreProgramPath = table.names[0];
        std::string folder = justPath(links_.winScoreProgramPath);
        links_.winScoreScorLibPath = folder + "scorlib";
        links_.winScoreFontLibPath = folder + "fontlib";
        links_.winScorePrefPath = folder + "scorlib\\PREF.DAT";
        // This check reports and changes nothing: all four WinScore paths stay in links_ and go
        // into the control file even when one does not exist.
        if (!DirExists(links_.winScoreScorLibPath) || !DirExists(links_.winScoreFontLibPath) ||
            !FileExists(links_.winScorePrefPath))
            inform({"WinScore linkage failed. One of those not existing:",
                    " - scorLib Path - " + links_.winScoreScorLibPath,
                    " - fontLib Path - " + links_.winScoreFontLibPath, " - pref.dat Path - " + links_.winScorePrefPath,
                    "Manual intervention on KIVCNTRL.INI required..."});
    }

    void scoreEngine() {
        if (!ask({"Do you want to link ScoreEngine?", "It usually resides in the Program Files\\ScoreEngine directory.",
                  "", "If you do not want to link ScoreEngine to KIV, just Cancel."}))
            return;
        names::NamesTable table = select("EXE", v_.startFolder, "Select the ScoreEngineDispatch executable");
        if (table.count < 1) {
            inform({"ScoreEngine linkage failed. User canceled."});
            return;
        }
        // The search for ScoreEngineDispatch is case-sensitive, so it is made on the text from
        // ExactFileName and not on the name as selected; that same text is stored.
        std::string spelled = ExactFileName(table.names[0]);
        if (spelled.find("ScoreEngineDispatch") == std::string::npos)
            fail("Wrong file selected. Must be ScoreEngineDispatch.");
        links_.scoreEngineProgramPath = spelled;
    }

    void afmFolder() {
        if (!ask({"Some KIV utilities such as KivText refer to AFM files (Adobe Font Metrics).",
                  "Select the folder where you keep AFM files.", "Cancel if you do not use this feature.",
                  "In general, the information in AFM files is of better quality than that from default PSC/FMT "
                  "files.",
                  "KIV remembers the path to this folder for when it needs to access the collection of AFM files.", "",
                  "If you do not link this, KIV programs will be restricted to PSC/FMT files for font metrics "
                  "information."}))
            return;
        links_.afmFilesPath =
            launch::pickFolder({.picker = v_.folderPicker,
                                .runAs = v_.folderPicker,
                                .remark = "Select AFM folder",
                                .startFolder = v_.startFolder,
                                .answerFile = v_.inStartFolder(v_.folderAnswerFile),
                                .run = [&](const std::string& c) { launch::ShellAndWait(c, v_.osCode); },
                                .hide = &board_.logo})
                .folder;
        forms::showPointer(forms::kPointerDefault);
        // The folder is kept after OK; Cancel empties the setting, as if the step had been
        // skipped.
        if (!confirm("You selected the AFM folder: ", links_.afmFilesPath)) links_.afmFilesPath.clear();
    }

    void outsideTools() {
        if (!ask({"KIV supports several 3rd party Score tools.", "Do you want to install any of the 3rd party tools?",
                  "", "When you do not have any 3rd party tools or do not want to link them just Cancel."}))
            return;
        for (const ToolLink& t : toolLinks()) {
            if (!ask(t.offer)) continue;
            // Starts at SCORE's drive, or with an empty folder when the SCORE steps were skipped.
            // Cancel at the offer passes to the next tool, but once the offer is accepted exactly
            // one file must be chosen.
            std::string name = exactlyOne(select("EXE", scoreFolder_.substr(0, 3), t.prompt));
            // A name that fails the test is stored as empty text, which the next line takes as the
            // sign to stop with the tool's own message.
            links_.*t.value = acceptsToolName(t.tool, name) ? name : std::string();
            if ((links_.*t.value).empty()) fail(t.failure);
            // An empty confirmation text accepts the tool without a further question, as for
            // seps4id; a refusal unlinks this tool and keeps the others.
            if (!t.confirmation.empty() && !confirm(t.confirmation, links_.*t.value)) (links_.*t.value).clear();
        }
    }

    void editorsAndCleanUp() {
        links_.notepadPath = "notepad.exe";
        links_.wordpadPath = "wordpad.exe";
        // Stands after the last selection step, so no step of the wizard still has files to select
        // when the names file goes.
        platform::removeFile(v_.namesPath);
        // ScoreEngine does not count here: a user who linked it alone still gets this message and
        // the bypass flag.
        if (links_.scorePath.empty() && links_.winScoreProgramPath.empty()) {
            inform({"Neither SCORE/SCOR4 nor WinScore was selected. This is exceptional but entirely possible.",
                    "If you want to link any of these programs, delete file KIVCNTRL.INI and start KIV again."});
            links_.bypassLibTest1 = true;
        }
    }

    void writeControlFile() {
        links_.maxLogRecords = 1000;
        links_.workDrive = links_.scorePath.substr(0, 3);
        auto lines = settings::controlIniLines(settings::firstUseHistory(startRecord(v_)), links_);
        if (!platform::writeLines(v_.controlIniPath, lines))
            fail(v_.controlIniPath + " could not be opened for output. Hit Enter to abort");
    }

    BoardLinks board_;
    SharedValues& v_;
    ControlSettings links_;    // the values of [UserSettings], all empty at the start
    std::string scoreFolder_;  // the selector's starting folder for SCORE's files; never written
};

const std::vector<std::string> Wizard::kIntroduction{
    "Setting up KIV for first use.",
    "",
    "You can select the SCORE program to be linked to KIV (ie. SCORE.EXE or SCOR4.EXE) in the following",
    "file selection panel. (KIV needs to know where it is).",
    "Score 3/4 configurations will automatically link PAGE(4), SCORLAS(4), JUST(4), LIB and HLP from the same drive.",
    "Also the SCORE/SCOR4 PREF(-4) file in the LIB directory will be linked.",
    "",
    "The WinScore links are defined after the setup of SCORE/SCOR4 (WinScore can cohabit with either).",
    "",
    "KIV requires any Score environment (SCORE, SCOR4, WinScore, ScoreEngine) for optimum performance.",
    "Some KIV utilities MAY have PSC/FMT font files  (KivSib, KivXML2Score, KivText).",
    "",
    "If you do not want to link SCORE/SCOR4 and their utilities to KIV, just Cancel.",
};

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

void deriveFromScorePath(ControlSettings& links) {
    const std::string& score = links.scorePath;
    // Ten characters are the length of \SCORE.EXE and \SCOR4.EXE with the backslash, which keeps a
    // name such as MYSCORE.EXE from matching. A shorter path is compared whole and so fails. Case
    // does not matter, as the tail is upper-cased.
    std::string tail = upperCase(score.size() >= 10 ? score.substr(score.size() - 10) : score);
    bool score3 = tail == "\\SCORE.EXE", score4 = tail == "\\SCOR4.EXE";
    // Another program name, or an empty path, leaves the links as they were; companions() and
    // preferenceFile() then ask for them.
    if (!score3 && !score4) return;
    std::string folder = score.substr(0, score.size() - 9);  // up to and including its "\"
    if (score3) {
        links.pagePath = folder + "PAGE.EXE";
        links.scorlasPath = folder + "SCORLAS.EXE";
        links.justPath = folder + "JUST.EXE";
        // For SCORE, LIB and HLP are taken from the root of the drive, as C:\LIB; for SCOR4 below,
        // from the program's own folder, as C:\SCOR4\LIB.
        links.libPath = score.substr(0, 3) + "LIB";
        links.hlpPath = score.substr(0, 3) + "HLP";
        // Set before the tests below, so it keeps its value even when libPath is cleared; the file
        // itself is not looked for.
        links.preferenceFilePath = links.libPath + "\\PREF.SCR";
    } else {
        links.pagePath = folder + "PAGE4.EXE";
        links.scorlasPath = folder + "SCORLAS4.EXE";
        links.justPath = folder + "JUST4.EXE";
        links.libPath = folder + "LIB";
        links.hlpPath = folder + "HLP";
        links.preferenceFilePath = links.libPath + "\\PREF-4.SCR";
    }
    // A program that is not on disk gets an empty path, which is what makes companions() offer it
    // for selection.
    for (std::string* program : {&links.pagePath, &links.scorlasPath, &links.justPath})
        if (!FileExists(*program)) program->clear();
    // LIB is tested for SCORE alone; the SCOR4 path is kept as derived. HLP is tested for both,
    // with a different file name for each.
    if (score3 && !FileExists(links.libPath + "\\FM00.PSC")) links.libPath.clear();
    if (!FileExists(links.hlpPath + (score3 ? "\\CODE01.HLP" : "\\COD01-4.HLP"))) links.hlpPath.clear();
}

// The leading backslash ties the match to the start of a name: C:\T\XLJ.EXE does not pass as
// LJ.EXE, and a bare file name without a folder is refused. Case does not matter, since the path
// is upper-cased first.
bool acceptsToolName(OutsideTool tool, std::string_view path) {
    std::string name = upperCase(path);
    switch (tool) {
        case OutsideTool::Accs: return contains(name, "\\ACCS.EXE");
        case OutsideTool::LJ: return contains(name, "\\LJ.EXE");
        case OutsideTool::Beam: return contains(name, "\\BEAM.EXE");
        case OutsideTool::MidiScor: return contains(name, "\\MIDISCOR.EXE");
        case OutsideTool::Lascor: {
            // The first .EXE in the path counts. In C:\LASCOR12.EXE it stands at position 11, and
            // the two characters from position 9 are 12, both digits. The test for 2 or more has
            // to come before the subtraction, which would otherwise wrap round on the unsigned
            // position.
            auto exe = name.find(".EXE");
            return exe != std::string::npos && exe >= 2 && contains(name, "\\LASCOR") &&
                   IsDigits(std::string_view(name).substr(exe - 2, 2));
        }
        // No fixed file name is asked for: SEPS4ID has to follow a backslash, so C:\SEPS4ID-2.EXE
        // passes as well.
        case OutsideTool::Seps4id: return contains(name, ".EXE") && contains(name, "\\SEPS4ID");
    }
    return false;
}

// The wizard lives for this one call, which returns once the control file has been written; a step
// that fails ends the program instead.
void FirstUse(const BoardLinks& board) { Wizard(board).run(); }

}  // namespace kiv::shell
