// The moves of systems between pages: the requests of the panel (a number of
// systems for every page, a new number for one page, one more or one fewer,
// a click on a top or bottom system) and the engine that carries them out on
// the system table, in pair mode (a page and its right neighbour) or in group
// mode (rippling through every later page). Pure: the questions and messages
// go through the injected dialogs, and the panel is redrawn through them.
#pragma once

#include "page_systems.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kivsystemrip {

inline constexpr int kMaxStaves = 32;
inline constexpr int kColumns = 6;

enum class Mode { Group, Pair };

struct MoveDialogs {
    std::function<void(const std::string&)> inform;  // information, OK
    std::function<bool(const std::string&)> ask;     // warning, Yes and No: true unless No
    std::function<void()> redraw;                    // the display from the table
};

class SystemMoves {
public:
    SystemMoves(std::vector<SystemRow>& table, MoveDialogs dialogs) : table_(table), dialogs_(std::move(dialogs)) {}

    Mode mode = Mode::Pair;
    int firstPage = 1;  // the page of column 1

    // Queries; pages and columns from 1.
    int lastPage() const;
    int systemsOnPage(int page) const;
    int stavesOnPage(int page) const;
    int upperStavesToBeMoved(int page, int n) const;  // the top n systems of the page
    int lowerStavesToBeMoved(int page, int n) const;  // the bottom n systems
    std::optional<int> pageInColumn(int column) const;

    // The engine.
    void updateSituation(int w, int page, int column);
    bool verify32();  // reports every page of more than 32 staves
    void renumberPages();
    void renumberStaves();

    // The commands; an answer of an input box is nullopt for Cancel.
    // All pages: the number given to every page, or nullopt when nothing changed.
    std::optional<int> allPages(const std::optional<std::string>& answer);
    // True when the page got another number of systems to hold.
    bool pageSystems(int column, const std::optional<std::string>& answer);
    void oneMore(int column);
    void oneFewer(int column);
    void systemClick(int system);  // the system's number in the table, from 1

    // The number of pages that would hold more than 32 staves with w systems each.
    int willMovedSystemsFit(int w);
    // The validated answer of an input box (1 .. 32, rounded half to even).
    std::optional<int> systemsAnswer(const std::optional<std::string>& answer);

private:
    int first(int page) const;  // the table index (from 0) of the page's top system; -1 when none
    int last(int page) const;   // of its bottom system
    int staves(int from, int to) const;
    bool isTopSystem(int index) const;
    bool isBottomSystem(int index) const;
    // False when the request was refused (nothing changes, no redraw).
    bool pairRight(int w, int cur, int page, int column);
    bool pairLeft(int w, int cur, int page, int column);
    void rightmostRefused();
    bool columnInUse(int column) const;
    void moveStavesToLeftPair(int page, int n);
    void moveStavesToRightPair(int page, int n);
    void moveStavesToRightGroup(int page);
    void moveStavesFromRightGroup(int page);
    void createNewPage(int m);

    std::vector<SystemRow>& table_;
    MoveDialogs dialogs_;
};

// The trace of the table (KivSystemRip.txt): a line a system with its number,
// file, page, staves and its layout texts as read and as it is now, in print zones.
std::vector<std::string> traceLines(const std::vector<SystemRow>& table);

// The staves of a layout text: its entries, one comma each.
int stavesOf(const std::string& layout);
// The staff numbers of a layout text, lowest first.
std::vector<int> layoutStaves(const std::string& layout);

}  // namespace kivsystemrip
