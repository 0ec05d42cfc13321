// The help viewer's panel frmKivScHlp: the help folder, the three rows of topic
// buttons built from the files found there, the page display with its paging
// buttons, the font list and the hints in the status bar.
#pragma once

#include "help_file.h"
#include "topic_scan.h"

#include "platform/forms/form.h"

#include <string>

namespace kivschlp {

kiv::forms::FormDef helpForm();

class HelpPanel {
public:
    HelpPanel();
    void run();  // shows the panel; the program ends from it

private:
    // Start-up and the help folder.
    void load();
    void findHLPpath();
    void checkScreen();
    void place();
    bool askFolderAtStart();
    void pickFolder();
    void changeFolder();
    void scanHelpFolder();
    void removeTopicButtons();
    void showTopicRow(const std::string& row, const std::vector<std::string>& captions, int step);
    void widenOtherRow();
    void pickDefaultFont();
    void showWelcome();
    // Topics and pages.
    void letterOrNumber(const std::string& row, int index);
    void otherTopic(int index);
    void windowsHelp();
    void openHelpFile();
    void showPage();
    void page(int to);
    // Fonts and hints.
    void fontButton();
    void fontChosen();
    void hints();
    void hint(const std::string& text);

    kiv::forms::Form form_;
    std::string helpFolder_;
    std::string currentHelpFile_;
    HelpText text_;
    int currentPage_ = 0;
    std::string displayFontName_;
    double displayFontSize_ = 0;
    std::string versionText_;
};

}  // namespace kivschlp
