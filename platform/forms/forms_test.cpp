// The form model and the headless back end, in-process.
#include "platform/dialogs.h"
#include "platform/forms/forms_test_support.h"
#include "platform/program_end.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kiv::forms {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

// A control is looked up by name and index together, so lblRow without an index and lblRow(0) are
// different keys. The test takes one array through loading, dropping a middle element and
// unloading the whole form, to show which elements outlive each step.
TEST_F(FormsTest, ControlsAreFoundByNameAndIndexAsElementsComeAndGo) {
    Form f({.name = "frmFind",
            .caption = "Find",
            .controls = {
                {.kind = Kind::Label, .name = "lblRow", .index = 0, .caption = "row"},
                {.kind = Kind::Button, .name = "cmdGo", .caption = "Go"},
                {.kind = Kind::Button, .name = "cmdGo", .caption = "Second"},
                {.kind = Kind::Button, .name = "cmdGo", .index = 1, .caption = "Element"},
            }});
    EXPECT_EQ(f["cmdGo"].caption(), "Go");  // the first of a name and index, as a search in order finds it
    EXPECT_EQ(f("cmdGo", 1).caption(), "Element");
    EXPECT_EQ(f.find("CMDGO"), nullptr);  // names as written
    EXPECT_EQ(f("lblRow", 0).caption(), "row");
    EXPECT_EQ(f.find("lblRow"), nullptr);  // an array's elements are found by index only
    // Element 0 comes from the definition, so loading starts at 1. Three more are loaded so that
    // the middle one can be taken out below while element 3 must keep its own index and caption
    // instead of moving down.
    for (int i = 1; i <= 3; ++i) f.loadElement("lblRow", i).setCaption("row " + std::to_string(i));
    EXPECT_EQ(f("lblRow", 2).caption(), "row 2");
    f.unloadElement("lblRow", 2);
    EXPECT_EQ(f.find("lblRow", 2), nullptr);
    EXPECT_EQ(f("lblRow", 3).caption(), "row 3");
    // The caption "row 2" given to the earlier element 2 is gone. Loading the index again starts
    // from the definition's caption, not from what the dropped element last held.
    EXPECT_EQ(f.loadElement("lblRow", 2).caption(), "row");  // a new element, as the first one is
    f.unload();
    // Elements made by loadElement last as long as the form stays loaded. Element 0 belongs to the
    // definition, so it is the one that can still be read after the unload.
    EXPECT_EQ(f.find("lblRow", 3), nullptr);
    EXPECT_EQ(f("lblRow", 0).caption(), "row");  // reading a control loads the form again
    EXPECT_EQ(f.find("lblRow", 1), nullptr);
}

// The form has no controls here, so on, handles and fire are tested on names alone. A handler is
// keyed by the exact control name and the event together, and a second one given for the same pair
// replaces the first.
TEST_F(FormsTest, EachControlAndEventRunsTheLastHandlerGivenForIt) {
    Form f({.name = "frmKeys"});
    std::vector<std::string> ran;
    // The mark is captured by value because the handler runs long after this call has returned and
    // its parameter is gone. The vector is captured by reference, so that the handlers write to
    // the one list the checks read.
    auto give = [&](std::string control, Event e, std::string mark) {
        f.on(control, e, [&ran, mark] { ran.push_back(mark); });
    };
    struct Given {
        std::string control;
        Event event;
        std::string mark;
    };
    // The order counts: "go click again" and "form load again" must come after the entries they
    // replace. An empty control name stands for the form's own events, so its Click must stay
    // apart from the Click of cmdGo.
    const std::vector<Given> given{
        {"cmdGo", Event::Click, "go click"},       {"cmdGo", Event::DblClick, "go double"},
        {"cmdGoOn", Event::Click, "go on click"},   // a longer name beginning with another
        {"cmdgo", Event::Click, "small go click"},  // names as written
        {"", Event::Click, "form click"},          {"", Event::Load, "form load"},
        {"cmdGo", Event::Click, "go click again"},  // takes the place of the first
        {"", Event::Load, "form load again"},
    };
    for (const Given& g : given) give(g.control, g.event, g.mark);
    struct Case {
        std::string control;
        Event event;
        std::string ran;  // empty: no handler
    };
    // The misses are near ones. cmdGoO lies between two names that have handlers, CMDGO differs in
    // case alone, and cmdGo with Load must not fall back to the form's own Load handler.
    const std::vector<Case> cases{
        {"cmdGo", Event::Click, "go click again"},
        {"cmdGo", Event::DblClick, "go double"},
        {"cmdGoOn", Event::Click, "go on click"},
        {"cmdgo", Event::Click, "small go click"},
        {"", Event::Click, "form click"},
        {"", Event::Load, "form load again"},
        {"cmdGo", Event::Load, ""},
        {"cmdGoO", Event::Click, ""},
        {"CMDGO", Event::Click, ""},
        {"", Event::DblClick, ""},
        {"cmdGoOn", Event::DblClick, ""},
    };
    for (const Case& c : cases) {
        // Clearing first lets the comparison see this one fire. Where no handler exists, fire must
        // return quietly and leave the list empty, in agreement with handles giving false.
        ran.clear();
        EventArgs args;
        args.event = c.event;
        f.fire(c.control, args);
        EXPECT_EQ(f.handles(c.control, c.event), !c.ran.empty()) << c.control << " " << static_cast<int>(c.event);
        EXPECT_EQ(ran, c.ran.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.ran}) << c.control;
    }
    // A handler that gives its own place to another runs to its end; the next click runs the new one.
    f.on("cmdSwap", Event::Click, [&] {
        // Forty new handlers are given while this one is still running, so the store of handlers
        // has to grow under it, and then its own place is taken. The running closure must stay
        // alive through both, as it still uses its captures to push "first".
        for (int i = 0; i < 40; ++i) give("cmdMore" + std::to_string(i), Event::Click, "more");
        give("cmdSwap", Event::Click, "swapped");
        ran.push_back("first");
    });
    // The same control is fired twice. Had the replacement run within the first fire, the list
    // would hold two marks and not the one expected.
    for (const char* expected : {"first", "swapped"}) {
        ran.clear();
        EventArgs args;
        args.event = Event::Click;
        f.fire("cmdSwap", args);
        EXPECT_EQ(ran, std::vector<std::string>{expected});
    }
    // The names run from cmdMore0 to cmdMore39, so finding the last shows that handlers given from
    // inside a running handler are kept.
    EXPECT_TRUE(f.handles("cmdMore39", Event::Click));
}

// The guard shows the hourglass from its construction and must give it up exactly once: at done(),
// or else when the scope is left. The scopes below cover done(), an early return and an exception.
TEST_F(FormsTest, TheBusyPointerIsResetAtDoneAndOnEveryWayOut) {
    {
        BusyPointer busy;
        EXPECT_EQ(app().mousePointer(), kPointerHourglass);
        busy.done();
        EXPECT_EQ(app().mousePointer(), kPointerDefault);
        app().setMousePointer(kPointerArrow);  // set by other code after done(): left alone
    }
    EXPECT_EQ(app().mousePointer(), kPointerArrow);
    // The two ways out differ in kind. With true the function returns; with false endProgram
    // throws ProgramEnd, and it is the unwinding of the stack that runs the guard's destructor.
    auto endsEarly = [](bool early) {
        BusyPointer busy;
        if (early) return;
        platform::endProgram(1);
    };
    // The pointer was the arrow before this call, so finding the default afterwards shows that the
    // guard resets to the default pointer and does not bring back the one it found.
    endsEarly(true);
    EXPECT_EQ(app().mousePointer(), kPointerDefault);
    EXPECT_THROW(endsEarly(false), platform::ProgramEnd);
    EXPECT_EQ(app().mousePointer(), kPointerDefault);
}

// Each msgBox call takes the next answer in the script, so the answers must stand in the order in
// which the handler asks. An expect step in between checks the box without answering it, and "Go
// on" is enough to match "Go on?".
TEST_F(FormsTest, MessageBoxAnswersComeFromTheScriptAndAreRecorded) {
    Form f(buttonForm("frmAsk", "cmdAsk"));
    std::vector<Answer> answers;
    f.on("cmdAsk", Event::Click, [&] {
        answers.push_back(platform::msgBox("Go on?", Icon::Exclamation, Buttons::YesNo, "Question"));
        // This call gives the icon as a number and no title. The transcript shows what becomes of
        // it: icon Information, a single OK button, and the program's name TEST as the title.
        answers.push_back(platform::msgBox("Done.", 64));
        // Unloading the one form lets run() return, so the session ends with status 0 and no close
        // step is needed in the script.
        f.unload();
    });
    auto r = runInProcess(
        "click cmdAsk\n"
        "expect msgbox \"Go on\"\n"
        "answer No\n"
        "answer OK\n",
        [&] {
            f.show();
            run();
        });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(answers, (std::vector<Answer>{Answer::No, Answer::OK}));
    EXPECT_EQ(r.transcript,
              "start TEST.EXE \"\" in C:\\KIV\n"
              "show frmAsk \"frmAsk\" at 0,0 size 3120x2405\n"
              "> click cmdAsk\n"
              "msgbox Exclamation YesNo title \"Question\" \"Go on?\" -> No\n"
              "msgbox Information OK title \"TEST\" \"Done.\" -> OK\n"
              "hide frmAsk \"frmAsk\"\n"
              "end TEST.EXE status 0\n");
}

// Four ways in which a script can miss an open box: an answer it has no button for, an expected
// text it does not hold, a step that is no answer, and no step at all. In each the box is recorded
// with "(no answer)" and the failure follows on the next line.
TEST_F(FormsTest, AMessageBoxAnswerThatDoesNotFitFailsTheSession) {
    struct Case {
        const char* script;
        const char* failure;
    } cases[] = {
        {"click cmdAsk\nanswer Retry\n", "FAILED at line 2 (answer Retry): the message box has the buttons YesNo"},
        {"click cmdAsk\nexpect msgbox \"Stop?\"\nanswer Yes\n",
         "FAILED at line 2 (expect msgbox \"Stop?\"): the msgbox reads \"Go on?<CR><LF>Sure?\""},
        {"click cmdAsk\nclick cmdAsk\n",
         "FAILED at line 2 (click cmdAsk): TEST.EXE shows the message box \"Go on?<CR><LF>Sure?\": the script must "
         "answer it"},
        {"click cmdAsk\n",
         "FAILED after line 1: the script has run out: TEST.EXE shows the message box \"Go "
         "on?<CR><LF>Sure?\""},
    };
    // The form is made anew for each case because the session breaks off inside the Click handler,
    // with the form still shown. A fresh one keeps that state out of the next case.
    for (const Case& c : cases) {
        Form f(buttonForm("frmAsk", "cmdAsk"));
        // The text holds a line break on purpose. The transcript writes it as <CR><LF>, so that a
        // box takes one line there whatever its text.
        f.on("cmdAsk", Event::Click, [&] { platform::msgBox("Go on?\r\nSure?", Icon::Exclamation, Buttons::YesNo); });
        auto r = runInProcess(c.script, [&] {
            f.show();
            run();
        });
        EXPECT_EQ(r.status, kSessionFailed) << c.script;
        EXPECT_NE(r.transcript.find("msgbox Exclamation YesNo title \"TEST\" \"Go on?<CR><LF>Sure?\" -> (no answer)\n" +
                                    std::string(c.failure) + "\n"),
                  std::string::npos)
            << r.transcript;
    }
}

// An optional string keeps apart two results that a plain string would merge: Cancel gives
// nullopt, while an empty answer gives an empty string. Answering OK takes the default, "5".
TEST_F(FormsTest, InputBoxTellsCancelFromAnEmptyAnswer) {
    struct Case {
        const char* answer;
        std::optional<std::string> result;
        const char* recorded;
    } cases[] = {
        {"answer Cancel", std::nullopt, "-> Cancel"},
        {"answer \"\"", std::string(), "-> \"\""},
        {"answer OK", std::string("5"), "-> \"5\""},
        {"answer \"12\"", std::string("12"), "-> \"12\""},
    };
    for (const Case& c : cases) {
        // The start value differs from the expected results of all four cases. If the dialog never
        // returned, "unset" would remain and the comparison would fail, instead of passing by
        // chance as a Cancel.
        std::optional<std::string> got = std::string("unset");
        auto r = runInProcess(std::string("expect inputbox \"size\"\n") + c.answer + "\n",
                              [&] { got = platform::inputBox("Enter the size", "Size", "5"); });
        EXPECT_EQ(r.status, 0) << r.transcript;
        EXPECT_EQ(got, c.result) << c.answer;
        EXPECT_NE(
            r.transcript.find("inputbox title \"Size\" \"Enter the size\" default \"5\" " + std::string(c.recorded)),
            std::string::npos)
            << r.transcript;
    }
}

// A bare file name in the script is joined to the dialog's initial folder, so A.MUS becomes
// C:\MUS\A.MUS, while a full path such as D:\My Music\B.MUS is kept. The transcript quotes a path
// only where it holds a space.
TEST_F(FormsTest, OpenFileAndFolderDialogsAreAnsweredByTheScript) {
    platform::OpenFileRequest one{.title = "Select", .filter = "Music (*.MUS)|*.MUS", .initialFolder = "C:\\MUS"};
    platform::OpenFileRequest many = one;
    many.multiSelect = true;
    struct Case {
        const char* script;
        bool multi;
        bool cancelled;
        std::vector<std::string> files;
        const char* recorded;
    } cases[] = {{.script = "choose file A.MUS\n",
                  .multi = false,
                  .cancelled = false,
                  .files = {"C:\\MUS\\A.MUS"},
                  .recorded = " -> C:\\MUS\\A.MUS"},
                 {.script = "expect dialog \"Sel\"\nchoose files A.MUS \"D:\\My Music\\B.MUS\"\n",
                  .multi = true,
                  .cancelled = false,
                  .files = {"C:\\MUS\\A.MUS", "D:\\My Music\\B.MUS"},
                  .recorded = " multiple -> C:\\MUS\\A.MUS \"D:\\My Music\\B.MUS\""},
                 {.script = "answer Cancel\n",
                  .multi = true,
                  .cancelled = true,
                  .files = {},
                  .recorded = " multiple -> Cancel"}};
    for (const Case& c : cases) {
        platform::OpenFileAnswer got;
        // The dialog is called straight from the program body, with no form shown, so the session
        // is over as soon as the one question has been answered.
        auto r = runInProcess(c.script, [&] { got = platform::openFileDialog(c.multi ? many : one); });
        EXPECT_EQ(r.status, 0) << r.transcript;
        EXPECT_EQ(got.cancelled, c.cancelled) << c.script;
        EXPECT_EQ(got.files, c.files) << c.script;
        EXPECT_NE(r.transcript.find("openfile title \"Select\" filter \"Music (*.MUS)|*.MUS\" in C:\\MUS" +
                                    std::string(c.recorded) + "\n"),
                  std::string::npos)
            << r.transcript;
    }
    // An entry number is told in the transcript when it is not the default. With 2 the line has
    // "entry 2" before the folder; the cases above expect the folder to follow the filter
    // directly.
    platform::OpenFileRequest second = one;
    second.filterIndex = 2;
    auto r = runInProcess("answer Cancel\n", [&] { platform::openFileDialog(second); });
    EXPECT_NE(
        r.transcript.find("openfile title \"Select\" filter \"Music (*.MUS)|*.MUS\" entry 2 in C:\\MUS -> Cancel\n"),
        std::string::npos)
        << r.transcript;

    // The request allows a single file and the script chooses two. This fails the session at that
    // step; the dialog does not quietly take the first.
    r = runInProcess("choose files A.MUS B.MUS\n", [&] { platform::openFileDialog(one); });
    EXPECT_EQ(r.status, kSessionFailed);
    EXPECT_NE(r.transcript.find("FAILED at line 1 (choose files A.MUS B.MUS): the dialog takes one file"),
              std::string::npos);

    std::optional<std::string> folder;
    r = runInProcess("choose folder Score\n", [&] { folder = platform::chooseFolder("Pick", "C:\\MUS"); });
    EXPECT_EQ(folder, "C:\\MUS\\Score");
    EXPECT_NE(r.transcript.find("folderdialog title \"Pick\" in C:\\MUS -> C:\\MUS\\Score\n"), std::string::npos);
    // The variable still holds C:\MUS\Score from the call before, so nullopt shows that Cancel was
    // really returned and assigned.
    r = runInProcess("answer Cancel\n", [&] { folder = platform::chooseFolder("Pick"); });
    EXPECT_EQ(folder, std::nullopt);
}

// The script's file list is split at spaces outside quotes. The second name holds both a space and
// a comma, and must arrive as one file with its quotes removed.
TEST_F(FormsTest, FilesDroppedOnAControlReachItsHandler) {
    Form f(buttonForm("frmDrop", "cmdSelect"));
    std::vector<std::string> dropped;
    f.on("cmdSelect", Event::OLEDragDrop, [&](EventArgs& e) {
        dropped = e.files;
        f.unload();
    });
    auto r = runInProcess("drop cmdSelect C:\\A.MUS \"C:\\My Music\\B,C.MUS\"\n", [&] {
        f.show();
        run();
    });
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(dropped, (std::vector<std::string>{"C:\\A.MUS", "C:\\My Music\\B,C.MUS"}));

    // This form has the same button but no handler for dropped files. The drop is then a failure
    // of the script and not a step without effect, so a test cannot pass while its files go
    // nowhere.
    Form g(buttonForm("frmNoDrop", "cmdSelect"));
    r = runInProcess("drop cmdSelect C:\\A.MUS\n", [&] {
        g.show();
        run();
    });
    EXPECT_EQ(r.status, kSessionFailed);
    EXPECT_NE(r.transcript.find("FAILED at line 1 (drop cmdSelect C:\\A.MUS): cmdSelect does not take dropped files"),
              std::string::npos)
        << r.transcript;
}

TEST_F(FormsTest, TimersTickOnTheVirtualClockThatTheScriptAdvances) {
    // Timer2 is disabled but has the short interval of 10, so if the enabled flag were overlooked
    // it would tick long before Timer1 and its handler would report it.
    Form f({.name = "frmTick",
            .caption = "Tick",
            .clientWidth = 3000,
            .clientHeight = 2000,
            .controls = {{.kind = Kind::Label, .name = "lblCount", .caption = "0"},
                         {.kind = Kind::Timer, .name = "Timer1", .interval = 2000},
                         {.kind = Kind::Timer, .name = "Timer2", .enabled = false, .interval = 10}}});
    int ticks = 0;
    f.on("Timer1", Event::Timer, [&] { f["lblCount"].setCaption(std::to_string(++ticks)); });
    f.on("Timer2", Event::Timer, [&] { ADD_FAILURE() << "a disabled timer ticked"; });
    // The waits add up on one clock. After 1999 nothing has ticked, one more reaches 2000 for the
    // first tick, and 6500 more reaches 8500, past 4000, 6000 and 8000, which makes four. One long
    // wait must therefore run each tick that falls within it.
    auto r = runInProcess(
        "wait 1999\n"
        "expect lblCount \"0\"\n"
        "wait 1\n"
        "expect lblCount \"1\"\n"
        "wait 6500\n"
        "expect lblCount \"4\"\n"
        "close frmTick\n",
        [&] {
            f.show();
            run();
        });
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(ticks, 4);
}

TEST_F(FormsTest, ReadingAControlOfAFormNotLoadedLoadsItWithoutShowingIt) {
    Form options({.name = "frmOptions",
                  .caption = "Options",
                  .clientWidth = 3000,
                  .clientHeight = 2000,
                  .controls = {{.kind = Kind::TextBox, .name = "txtSize", .caption = "0"}}});
    int loads = 0;
    // Load runs inside the first read of a control and may itself ask the user something. It sets
    // the text to "7", which the read must already see in place of the definition's "0".
    options.on(Event::Load, [&] {
        ++loads;
        platform::msgBox("Options loaded", 64);
        options["txtSize"].setText("7");
    });
    Form main(buttonForm("frmMain", "cmdRead"));
    std::vector<std::string> read;
    main.on("cmdRead", Event::Click, [&] {
        // The first read loads the form and gives "7"; the text set next reads back as "8"; after
        // the unload the last read loads again and gives "7". An unload thus throws away what the
        // program had set.
        read.push_back(options["txtSize"].text());
        options["txtSize"].setText("8");
        read.push_back(options["txtSize"].text());
        options.show();  // already loaded: no second Load
        options.hide();
        options.unload();
        read.push_back(options["txtSize"].text());  // loads anew
        // The read just above has loaded the options form again without showing it, so it is
        // unloaded here along with the main form.
        main.unload();
        options.unload();
    });
    // Two answers are needed because Load runs twice, each time with its box. A third Load, for
    // example from show(), would find no answer left and fail the session.
    auto r = runInProcess("click cmdRead\nanswer OK\nanswer OK\n", [&] {
        main.show();
        run();
    });
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(read, (std::vector<std::string>{"7", "8", "7"}));
    EXPECT_EQ(loads, 2);
    // The client size 3000 by 2000 is recorded as 3120x2405, since the frame adds 120 across and
    // 405 down. The options form has one show line and one hide line: neither loading it by a read
    // nor unloading it while hidden leaves a line of its own.
    EXPECT_EQ(r.transcript,
              "start TEST.EXE \"\" in C:\\KIV\n"
              "show frmMain \"frmMain\" at 0,0 size 3120x2405\n"
              "> click cmdRead\n"
              "msgbox Information OK title \"TEST\" \"Options loaded\" -> OK\n"
              "show frmOptions \"Options\" at 0,0 size 3120x2405\n"
              "hide frmOptions \"Options\"\n"
              "msgbox Information OK title \"TEST\" \"Options loaded\" -> OK\n"
              "hide frmMain \"frmMain\"\n"
              "end TEST.EXE status 0\n");
}

// A maker holds a place in the program's list of forms under one or more names, and runs when one
// of them is first asked for. The forms it makes go into the list at the maker's place, not at its
// end.
TEST_F(FormsTest, AFormMadeOnFirstUseIsMadeOnceWhenFirstNamedWhereItsMakerStands) {
    auto names = [] {
        std::vector<std::string> out;
        for (Form* f : app().forms()) out.push_back(f->name());
        return out;
    };
    // The forms that are there before the test begins are noted, and with() puts them in front of
    // each expected list, so the checks do not depend on the list being empty at the start.
    const std::vector<std::string> before = names();
    auto with = [&](std::vector<std::string> added) {
        std::vector<std::string> all = before;
        all.insert(all.end(), added.begin(), added.end());
        return all;
    };
    Form first(buttonForm("frmFirst", "cmdFirst"));
    // These are declared before the makers that fill them. Locals are destroyed in reverse order,
    // so the makers go first and cannot be left with references to forms that are gone.
    std::optional<Form> b, c, x, x2, y;
    int made = 0;
    // One maker answers for two names. Asking for either one makes both forms in a single run,
    // which is why the counter must stay at 1 through all the lookups below.
    FormMaker bc = app().makeOnFirstUse({"frmB", "frmC"}, [&] {
        ++made;
        b.emplace(buttonForm("frmB", "cmdB"));
        c.emplace(buttonForm("frmC", "cmdC"));
    });
    FormMaker never = app().makeOnFirstUse({"frmNever"}, [] { ADD_FAILURE() << "a dropped maker ran"; });
    // A maker that names the form of a later maker while it makes its own.
    FormMaker xm = app().makeOnFirstUse({"frmX"}, [&] {
        x.emplace(buttonForm("frmX", "cmdX"));
        Form* found = app().findForm("frmY");
        EXPECT_EQ(found, &*y);
        x2.emplace(buttonForm("frmX2", "cmdX2"));
    });
    FormMaker ym = app().makeOnFirstUse({"frmY"}, [&] { y.emplace(buttonForm("frmY", "cmdY")); });
    Form last(buttonForm("frmLast", "cmdLast"));
    // Registering a maker adds nothing to the list of forms. Three makers lie between the first
    // and the last form here, yet the list names just these two.
    EXPECT_EQ(names(), with({"frmFirst", "frmLast"}));

    // A script that names a form not made yet sees it as the program's, not loaded.
    auto r = runInProcess("expect frmC hidden\nclick cmdLast\n", [&] {
        last.on("cmdLast", Event::Click, [&] { last.unload(); });
        last.show();
        run();
    });
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(c->isLoaded());
    // Form names are matched without regard to case, unlike the names of controls on a form. The
    // form is already there, so the lookup returns it and does not run the maker again.
    EXPECT_EQ(app().findForm("FRMB"), &*b);
    EXPECT_EQ(made, 1) << "made once";
    EXPECT_EQ(names(), with({"frmFirst", "frmB", "frmC", "frmLast"}));

    // Giving the handle an empty maker drops the old one and takes its name away. The lookup then
    // finds nothing, and the maker's body, which would report a failure, does not run.
    never = FormMaker{};
    EXPECT_EQ(app().findForm("frmNever"), nullptr);
    Form* found = app().findForm("frmX");
    EXPECT_EQ(found, &*x);
    EXPECT_EQ(names(), with({"frmFirst", "frmB", "frmC", "frmX", "frmX2", "frmY", "frmLast"}));
    // Destroying a form takes it out of the list and leaves the others in their order. A form made
    // directly afterwards goes to the end, as no maker holds a place for it.
    b.reset();
    Form after(buttonForm("frmAfter", "cmdAfter"));
    EXPECT_EQ(names(), with({"frmFirst", "frmC", "frmX", "frmX2", "frmY", "frmLast", "frmAfter"}));
}

TEST_F(FormsTest, StepsThatDoNotFitFailAtOnceNamingTheLine) {
    struct Case {
        const char* script;
        const char* failure;
    } cases[] = {
        {"\nclick cmdMissing\n",
         "FAILED at line 2 (click cmdMissing): there is no control cmdMissing on a loaded form"},
        {"click cmdOff\n", "FAILED at line 1 (click cmdOff): cmdOff is disabled"},
        {"answer OK\n", "FAILED at line 1 (answer OK): nothing is asked: TEST.EXE waits for the user (shown: frmA)"},
        {"start OTHER.EXE\n",
         "FAILED at line 1 (start OTHER.EXE): OTHER.EXE has not started: TEST.EXE waits for the user (shown: frmA)"},
        {"expect cmdOff enabled\n", "FAILED at line 1 (expect cmdOff enabled): cmdOff enabled is \"False\""},
        {"expect msgbox \"x\"\n",
         "FAILED at line 1 (expect msgbox \"x\"): no msgbox is shown: TEST.EXE waits for the user (shown: frmA)"},
        {"type cmdOn \"x\"\n", "FAILED at line 1 (type cmdOn \"x\"): cmdOn does not take typing"},
        {"wait 10\n", "FAILED after line 1: the script has run out: TEST.EXE waits for the user (shown: frmA)"},
        {"clik cmdOn\n", "FAILED at line 1: there is no step \"clik\""},
    };
    for (const Case& c : cases) {
        Form f({.name = "frmA",
                .caption = "A",
                .clientWidth = 3000,
                .clientHeight = 2000,
                .controls = {{.kind = Kind::Button, .name = "cmdOn"},
                             {.kind = Kind::Button, .name = "cmdOff", .enabled = false}}});
        auto r = runInProcess(c.script, [&] {
            f.show();
            run();
        });
        EXPECT_EQ(r.status, kSessionFailed) << c.script;
        // The end line must come right after the failure and carry status 97: the program is ended
        // because the step failed. Where steps are merely left over, the order is the other way
        // round.
        EXPECT_NE(r.transcript.find(std::string(c.failure) + "\nend TEST.EXE status 97\n"), std::string::npos)
            << r.transcript;
    }
}

// The program body is empty and ends by itself with status 0. The failure is found only
// afterwards, so it follows the end line, and the session's status differs from the one the
// program gave.
TEST_F(FormsTest, StepsLeftWhenTheProgramEndsFailTheSession) {
    auto r = runInProcess("click cmdRun\n", [] {});
    EXPECT_EQ(r.status, kSessionFailed);
    EXPECT_EQ(r.transcript,
              "start TEST.EXE \"\" in C:\\KIV\n"
              "end TEST.EXE status 0\n"
              "FAILED at line 1 (click cmdRun): the session ended before this step\n");
}

// Ending without a status gives 1 if a critical box was the last thing before the end, and 0
// otherwise. A click the user makes after the box clears that, and a status passed to endProgram
// stands as given, here 3.
TEST_F(FormsTest, AProgramEndingThroughACriticalBoxEndsWithAFailureStatus) {
    struct Case {
        const char* what;
        const char* script;
        int status;
    } cases[] = {
        {"the box that ends the program", "click cmdFail\nanswer OK\n", 1},
        {"a box the user goes on after, then Exit", "click cmdWarn\nanswer OK\nclick cmdExit\n", 0},
        {"Exit alone", "click cmdExit\n", 0},
        {"an information box that ends the program", "click cmdInform\nanswer OK\n", 0},
        {"an explicit failure status", "click cmdAbort\nanswer OK\n", 3},
    };
    for (const Case& c : cases) {
        FormDef def = buttonForm("frmMain", "cmdExit");
        for (const char* b : {"cmdFail", "cmdWarn", "cmdInform", "cmdAbort"}) {
            // The new button is a copy of the first, which a vector allows even when it has to
            // grow for it. Renaming the copy is enough, since the script reaches controls by name.
            def.controls.push_back(def.controls.front());
            def.controls.back().name = b;
        }
        Form main(def);
        main.on("cmdFail", Event::Click, [] {
            platform::msgBox("Hit OK to terminate.", platform::kCritical);
            platform::endProgram();
        });
        main.on("cmdWarn", Event::Click, [] { platform::msgBox("Not done.", platform::kCritical); });
        main.on("cmdInform", Event::Click, [] {
            platform::msgBox("Done.", platform::kInformation);
            platform::endProgram();
        });
        main.on("cmdAbort", Event::Click, [] {
            platform::msgBox("Hit OK to abort.", platform::kCritical);
            platform::endProgram(3);
        });
        // This is the same call without a status as in cmdFail. Whether it gives 0 or 1 depends on
        // what was shown before it, which is what the cmdWarn case puts to the test.
        main.on("cmdExit", Event::Click, [] { platform::endProgram(); });
        auto r = runInProcess(c.script, [&] {
            main.show();
            run();
        });
        EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.transcript;
    }
}

TEST_F(FormsTest, EveryBoxLeftUnansweredEndsTheSessionWithItsLines) {
    // With a script that has run out and with none named: the box's own line
    // without an answer, then the failure telling what the program shows.
    struct Case {
        const char* what;
        std::function<void()> ask;
        const char* box;    // the transcript's line of the box
        const char* shows;  // what the program shows, as the failure tells it
    } cases[] = {
        {"message box", [] { platform::msgBox("Go on?\r\nSure?", Icon::Question, Buttons::YesNoCancel, "Ask"); },
         "msgbox Question YesNoCancel title \"Ask\" \"Go on?<CR><LF>Sure?\"",
         "the message box \"Go on?<CR><LF>Sure?\""},
        {"input box", [] { platform::inputBox("Your name?", "Who", "Ann"); },
         "inputbox title \"Who\" \"Your name?\" default \"Ann\"", "the input box \"Your name?\""},
        {"open-file dialog",
         [] {
             // The fields are given in order: title, filter, filter entry, initial folder, more
             // than one file. Entry 1 is the default, so the expected line names no entry.
             platform::openFileDialog({"Pick", "Music files (*.MUS)|*.MUS", 1, "C:\\MUS", false});
         },
         "openfile title \"Pick\" filter \"Music files (*.MUS)|*.MUS\" in C:\\MUS", "the open-file dialog \"Pick\""},
        {"folder dialog", [] { platform::chooseFolder("Where?", "C:\\OUT"); },
         "folderdialog title \"Where?\" in C:\\OUT", "the folder dialog \"Where?\""},
    };
    for (const Case& c : cases) {
        // With a script name but no steps the script counts as run out; without a name the failure
        // explains how to name one. The box's own line must be the same in both.
        for (bool named : {true, false}) {
            HeadlessOptions options;
            if (named) options.scriptName = "s.txt";
            auto owned = std::make_unique<HeadlessBackend>(options);
            // The reference is taken before ownership passes to the app, because the pointer is
            // empty after the move. It can be used until setBackend(nullptr) at the end of the
            // pass.
            HeadlessBackend& backend = *owned;
            app().setBackend(std::move(owned));
            backend.programStarted();
            EXPECT_THROW(c.ask(), platform::ProgramEnd) << c.what;
            std::string expected = std::string(c.box) + " -> (no answer)\nFAILED at the start: " +
                                   (named ? std::string("the script has run out: TEST.EXE shows ") + c.shows
                                          : std::string("TEST.EXE needs a user (TEST.EXE shows ") + c.shows +
                                                "), but no session script is named: set KIV_SESSION to a session "
                                                "script") +
                                   "\n";
            // The transcript is read before programEnded is called, as the check wants the failure
            // to be its very last line.
            std::string transcript = backend.transcript();
            EXPECT_TRUE(transcript.ends_with(expected)) << c.what << (named ? " (script)\n" : "\n") << transcript;
            backend.programEnded(kSessionFailed);
            app().setBackend(nullptr);
        }
    }
}

TEST_F(FormsTest, WithoutAScriptAQuestionFailsClearly) {
    HeadlessOptions none;  // no script named
    auto owned = std::make_unique<HeadlessBackend>(none);
    HeadlessBackend& backend = *owned;
    app().setBackend(std::move(owned));
    backend.programStarted();
    // Even a notice that asks for no more than OK is not answered by itself. The call throws
    // ProgramEnd, so a program run without a script stops here and does not hang or go on as if
    // the user had agreed.
    EXPECT_THROW(platform::msgBox("Hit OK to terminate.", 16), platform::ProgramEnd);
    EXPECT_NE(backend.transcript().find("FAILED at the start: TEST.EXE needs a user (TEST.EXE shows the message box "
                                        "\"Hit OK to terminate.\"), but no session script is named: set KIV_SESSION "
                                        "to a session script"),
              std::string::npos)
        << backend.transcript();
    backend.programEnded(kSessionFailed);
    app().setBackend(nullptr);
}

TEST_F(FormsTest, AModalFormKeepsTheUserFromTheFormsBehindIt) {
    Form main(buttonForm("frmMain", "cmdOpen"));
    Form dialog(buttonForm("frmDialog", "cmdOK"));
    std::vector<std::string> order;
    main.on("cmdOpen", Event::Click, [&] {
        // show(true) returns only when the dialog is gone, so "after modal" must come after "ok".
        // In the failing session below the exception passes through this call and the lines after
        // it do not run.
        dialog.show(true);
        order.push_back("after modal");
        main.unload();
    });
    dialog.on("cmdOK", Event::Click, [&] {
        order.push_back("ok");
        dialog.unload();
    });
    auto r = runInProcess("click cmdOpen\nclick frmMain.cmdOpen\n", [&] {
        main.show();
        run();
    });
    EXPECT_EQ(r.status, kSessionFailed);
    EXPECT_NE(r.transcript.find("FAILED at line 2 (click frmMain.cmdOpen): form frmMain waits behind the modal form "
                                "frmDialog"),
              std::string::npos)
        << r.transcript;

    order.clear();
    // The same two forms are used again, though the session before broke off with both of them
    // shown. A failed session must leave them fit to be shown anew.
    r = runInProcess("click cmdOpen\nclick cmdOK\n", [&] {
        main.show();
        run();
    });
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(order, (std::vector<std::string>{"ok", "after modal"}));
}

TEST_F(FormsTest, TypingPassesKeyPressThenOneChange) {
    Form f({.name = "frmType",
            .caption = "Type",
            .clientWidth = 3000,
            .clientHeight = 2000,
            .controls = {{.kind = Kind::TextBox, .name = "txtDigits", .caption = "old"}}});
    std::vector<std::string> changes;
    int enters = 0;
    // Setting the key to 0 swallows the character. Of "1a2 3" the letter and the space are dropped
    // and "123" remains. Enter arrives here as key 13; it is counted and left as it is.
    f.on("txtDigits", Event::KeyPress, [&](EventArgs& e) {
        if (e.key == 13)
            ++enters;
        else if (e.key < '0' || e.key > '9')
            e.key = 0;
    });
    f.on("txtDigits", Event::Change, [&] { changes.push_back(f["txtDigits"].text()); });
    // Typing replaces the old text and raises one Change for the whole step, not one for each
    // character. Enter changes nothing and raises none, and pressing 4 adds to the text, which
    // gives "1234".
    auto r = runInProcess("type txtDigits \"1a2 3\"\npress txtDigits Enter\npress txtDigits 4\nclose frmType\n", [&] {
        f.show();
        run();
    });
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(changes, (std::vector<std::string>{"123", "1234"}));
    EXPECT_EQ(enters, 1);
}

TEST_F(FormsTest, ControlArraysOptionsTabsAndPictures) {
    // clang-format off
    Form f({.name = "frmMix",
            .caption = "Mix",
            .clientWidth = 6000,
            .clientHeight = 4000,
            .controls = {
                {.kind = Kind::Label, .name = "lblModel", .index = 0, .caption = "model", .width = 315, .height = 180,
                 .visible = false, .backColor = 0xE0E0E0},
                {.kind = Kind::Tabs, .name = "SSTab1", .items = {"&First", "Second"}},
                {.kind = Kind::Option, .name = "optA", .caption = "A", .value = 1, .container = "SSTab1", .page = 1},
                {.kind = Kind::Option, .name = "optB", .caption = "B", .container = "SSTab1", .page = 1},
                {.kind = Kind::Picture, .name = "picPage"},
            }});
    // clang-format on
    std::vector<std::string> events;
    f.on("SSTab1", Event::Click, [&](EventArgs& e) { events.push_back("tab from " + std::to_string(e.previousTab)); });
    f.on("optB", Event::Click, [&] {
        events.push_back("optB");
        // Element 0 serves as a hidden pattern, so its copy starts hidden too and has to be made
        // visible before the script can click it.
        Control& copy = f.loadElement("lblModel", 1);
        copy.setCaption("12");
        copy.setVisible(true);
        f["picPage"].draw().line(1000, 1000, 11000, 1000, 0);
        f["picPage"].draw().box(10, 20, 30, 40, 0xFFFF80, true);
    });
    // One handler serves the whole control array, and the index in the arguments tells which
    // element was clicked.
    f.on("lblModel", Event::Click, [&](EventArgs& e) { events.push_back("label " + std::to_string(e.index)); });
    // Pages count from 0 and the tab control opens on the first, so optB on page 1 is out of the
    // user's reach. The script must fail at its first step, though the control exists and is
    // enabled.
    auto r = runInProcess(
        "check optB\n"
        "tab SSTab1 second\n"
        "check optB\n"
        "expect optA unchecked\n"
        "click lblModel(1)\n"
        "look lblModel(1)\n"
        "look picPage\n"
        "close frmMix\n",
        [&] {
            f.show();
            run();
        });
    EXPECT_EQ(r.status, kSessionFailed);
    EXPECT_NE(r.transcript.find("FAILED at line 1 (check optB): optB is on tab 1 of SSTab1, which shows tab 0"),
              std::string::npos)
        << r.transcript;

    // This is the same script without its first step. With the second tab chosen, checking optB
    // unchecks optA, which shares its container and page, and then loads the label that the later
    // steps click and look at.
    events.clear();
    r = runInProcess(
        "tab SSTab1 second\n"
        "check optB\n"
        "expect optA unchecked\n"
        "click lblModel(1)\n"
        "look lblModel(1)\n"
        "look picPage\n"
        "close frmMix\n",
        [&] {
            f.show();
            run();
        });
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(events, (std::vector<std::string>{"tab from 0", "optB", "label 1"}));
    EXPECT_NE(r.transcript.find("look frmMix.lblModel(1) Label caption \"12\"\n"
                                "look frmMix.picPage Picture\n"
                                "  line 1000,1000 11000,1000 #000000\n"
                                "  filled box 10,20 30,40 #FFFF80\n"),
              std::string::npos)
        << r.transcript;
}

TEST_F(FormsTest, ADragSelectsTheEntriesItCoversWithOneClick) {
    // clang-format off
    Form f({.name = "frmDrag",
            .caption = "Drag",
            .clientWidth = 6000,
            .clientHeight = 4000,
            .controls = {{.kind = Kind::ListBox, .name = "lstMany", .items = {"A", "B", "C", "D", "E", "F"}, .multiSelect = 2},
                         {.kind = Kind::ListBox, .name = "lstOne", .items = {"A", "B"}}}});
    // clang-format on
    std::vector<std::string> events;
    f.on("lstMany", Event::MouseDown, [&] { events.push_back("down"); });
    f.on("lstMany", Event::MouseUp, [&] { events.push_back("up"); });
    f.on("lstMany", Event::Click, [&] {
        // The handler reads the selection at the moment of the Click, which shows that the list
        // has already taken over the whole range by then and that one Click stands for the drag.
        std::string picked;
        for (int i = 0; i < f["lstMany"].listCount(); ++i)
            if (f["lstMany"].selected(i)) picked += f["lstMany"].list(i);
        events.push_back("click " + picked + " at " + std::to_string(f["lstMany"].listIndex()));
    });
    // C to F covers rows 2 to 5 and leaves the list index at 5, where the drag ends. Dragging
    // upwards from e to b replaces that selection with rows 1 to 4 and leaves the index at 1.
    // Entries are matched without regard to case.
    auto r = runInProcess(
        "drag lstMany C F\n"
        "expect lstMany selected C D E F\n"
        "drag lstMany e b\n"
        "expect lstMany listindex 1\n"
        "close frmDrag\n",
        [&] {
            f.show();
            run();
        });
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(events, (std::vector<std::string>{"down", "click CDEF at 5", "up", "down", "click BCDE at 1", "up"}));

    // The first drag fails because lstOne has no multiple selection, the second because there is
    // no entry X. The check after the loop reads the transcript of the second.
    for (const char* bad : {"drag lstOne A B\n", "drag lstMany A X\n"}) {
        r = runInProcess(bad, [&] {
            f.show();
            run();
        });
        EXPECT_EQ(r.status, kSessionFailed) << bad;
    }
    EXPECT_NE(r.transcript.find("lstMany has no entry \"X\""), std::string::npos) << r.transcript;
}

TEST_F(FormsTest, ScrollingAListMovesItsTopRowAndRaisesScroll) {
    Form f({.name = "frmScroll",
            .caption = "Scroll",
            .clientWidth = 6000,
            .clientHeight = 4000,
            .controls = {{.kind = Kind::ListBox, .name = "lstLeft", .items = {"a", "b", "c"}},
                         {.kind = Kind::ListBox, .name = "lstRight", .items = {"1", "2", "3"}}}});
    f.on("lstLeft", Event::Scroll, [&] { f["lstRight"].setTopIndex(f["lstLeft"].topIndex()); });
    // The scroll step takes an entry or a row number: c is row 2, and 1 is no entry of lstLeft, so
    // it means row 1. The handler copies the top row to the other list, which is why lstRight is
    // the one checked.
    auto r = runInProcess(
        "expect lstRight topindex 0\n"
        "scroll lstLeft c\n"
        "expect lstRight topindex 2\n"
        "scroll lstLeft 1\n"
        "expect lstRight topindex 1\n"
        "close frmScroll\n",
        [&] {
            f.show();
            run();
        });
    EXPECT_EQ(r.status, 0) << r.transcript;
    // The script has closed the form, so this read loads it again with its three entries from the
    // definition.
    Control& list = f["lstLeft"];
    // With three entries the top row may be 0 to 2. Removing entry 2 while it is the top row moves
    // the top back to 1, the last row left, and clearing the list brings it to 0.
    EXPECT_THROW(list.setTopIndex(3), PropertyError);
    list.setTopIndex(2);
    list.removeItem(2);
    EXPECT_EQ(list.topIndex(), 1);
    list.clear();
    EXPECT_EQ(list.topIndex(), 0);
    list.setTopIndex(0);  // an empty list has its top row 0
}

TEST_F(FormsTest, WhatTheUserSeesChangeIsRecordedWhenTheProgramWaits) {
    Form f(buttonForm("frmMove", "cmdGo"));
    f.on("cmdGo", Event::Click, [&] {
        // Nothing is recorded while the handler runs. When the program waits again its state is
        // compared with what was last told, so the tops 100 and 200 give one move line, and the
        // pointer's turn to default and back gives a single hourglass line.
        app().setMousePointer(kPointerHourglass);
        f.setTop(100);
        f.setTop(200);
        f.setCaption("Moved");
        f.setHeight(3000);
        app().setMousePointer(kPointerDefault);
        app().setMousePointer(kPointerHourglass);
    });
    std::vector<int> heights;
    // Moving the form raises no Resize. The two expected heights come from the first show and from
    // setHeight, with the two calls of setTop adding nothing.
    f.on(Event::Resize, [&] { heights.push_back(f.height()); });
    auto r = runInProcess("click cmdGo\nexpect frmMove height 3000\nclose frmMove\n", [&] {
        f.show();
        run();
    });
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(heights, (std::vector<int>{2405, 3000}));  // first show, then the new height
    // The changes appear as caption, move, pointer, although the pointer was set first. The expect
    // step leaves no line, while the steps that act on the program are written with a leading ">".
    EXPECT_EQ(r.transcript,
              "start TEST.EXE \"\" in C:\\KIV\n"
              "show frmMove \"frmMove\" at 0,0 size 3120x2405\n"
              "> click cmdGo\n"
              "caption frmMove \"Moved\"\n"
              "move frmMove at 0,200 size 3120x3000\n"
              "pointer hourglass\n"
              "> close frmMove\n"
              "hide frmMove \"Moved\"\n"
              "end TEST.EXE status 0\n");
}

TEST_F(FormsTest, EachChangeIsRecordedOnceAtTheNextSyncHoweverManySyncsPass) {
    Form f(buttonForm("frmBar", "cmdGo"));
    f.on("cmdGo", Event::Click, [&] {
        // Each doEvents is a sync at which changes are recorded. The two here have nothing to
        // tell, and the second one after the caption "Half" must not repeat what the first has
        // written.
        app().doEvents();
        app().doEvents();
        f.setCaption("Half");
        app().doEvents();
        app().doEvents();
        app().setMousePointer(kPointerHourglass);
        app().doEvents();
        f.setLeft(60);
        f.setLeft(0);  // back where it was: nothing to tell
        app().doEvents();
        // No doEvents follows these last two changes, so they are recorded when the handler has
        // returned and the program waits for its next step.
        app().setMousePointer(kPointerDefault);
        f.setCaption("Done");
    });
    auto r = runInProcess("click cmdGo\nclose frmBar\n", [&] {
        f.show();
        run();
    });
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(r.transcript,
              "start TEST.EXE \"\" in C:\\KIV\n"
              "show frmBar \"frmBar\" at 0,0 size 3120x2405\n"
              "> click cmdGo\n"
              "caption frmBar \"Half\"\n"
              "pointer hourglass\n"
              "caption frmBar \"Done\"\n"
              "pointer default\n"
              "> close frmBar\n"
              "hide frmBar \"Done\"\n"
              "end TEST.EXE status 0\n");
}

TEST_F(FormsTest, DuringStepsAreTakenWhenARunLooksAtTheInputAndNowhereElse) {
    FormDef def = buttonForm("frmRun", "cmdGo");
    def.controls.push_back({.kind = Kind::Button, .name = "cmdStop", .caption = "Stop", .top = 600});
    Form f(def);
    int files = 0;
    bool stopped = false;
    f.on("cmdStop", Event::Click, [&] { stopped = true; });
    f.on("cmdGo", Event::Click, [&] {
        f["cmdGo"].setEnabled(false);
        // The first doEvents takes both "during" steps, the check and the click on cmdStop. The
        // flag is then set, the counter goes to 1 and the loop ends, so a count of 1 shows that no
        // second look at the input was needed.
        for (files = 0; files < 5 && !stopped; ++files) app().doEvents();
        f["cmdGo"].setEnabled(true);
    });
    auto r = runInProcess(
        "click cmdGo\nduring expect cmdGo disabled\nduring click cmdStop\nexpect cmdGo enabled\n"
        "close frmRun\n",
        [&] {
            f.show();
            run();
        });
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(files, 1);
    EXPECT_NE(r.transcript.find("> during click cmdStop\n"), std::string::npos) << r.transcript;
    // A run that never looks at the input: the step is not taken where the program waits.
    f.on("cmdGo", Event::Click, [] {});
    r = runInProcess("click cmdGo\nduring click cmdStop\nclose frmRun\n", [&] {
        f.show();
        run();
    });
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.transcript.find("no run looks at the user's input"), std::string::npos) << r.transcript;
}

TEST_F(FormsTest, AProgressBarShowsEveryValueSetAndRefusesOnesOutOfItsRange) {
    FormDef def = buttonForm("frmBar", "cmdGo");
    def.controls.push_back({.kind = Kind::ProgressBar, .name = "barRun", .width = 2000, .height = 255});
    Form f(def);
    // The steps cover both ends of the range, values set twice, values one beyond each end, and
    // going back from 100 to 37 and 0. After a refused 101 or -1 the bar must still hold 100.
    struct Step {
        int value;
        bool refused;
        int shown;  // the bar's value after the step
    };
    const Step steps[] = {{0, false, 0},    {0, false, 0},   {1, false, 1},     {1, false, 1},   {100, false, 100},
                          {101, true, 100}, {-1, true, 100}, {100, false, 100}, {37, false, 37}, {0, false, 0}};
    f.on("cmdGo", Event::Click, [&] {
        Control& bar = f["barRun"];
        for (const Step& s : steps) {
            SCOPED_TRACE(s.value);
            if (s.refused)
                EXPECT_THROW(bar.setValue(s.value), PropertyError);
            else
                bar.setValue(s.value);
            // A sync after each value gives the back end the chance to record something. The
            // transcript expected below has no line for the bar, so its values must be read from
            // the control or with an expect step.
            app().doEvents();
            EXPECT_EQ(bar.value(), s.shown);
        }
    });
    auto r = runInProcess("click cmdGo\nexpect barRun value 0\nclose frmBar\n", [&] {
        f.show();
        run();
    });
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(r.transcript,
              "start TEST.EXE \"\" in C:\\KIV\n"
              "show frmBar \"frmBar\" at 0,0 size 3120x2405\n"
              "> click cmdGo\n"
              "> close frmBar\n"
              "hide frmBar \"frmBar\"\n"
              "end TEST.EXE status 0\n");
}

}  // namespace
}  // namespace kiv::forms
