/*
 * Runs a program body between session start and session end, and turns a normal return, a
 * ProgramEnd or a std::exception into an exit status. That status passes through endSession, which
 * may change it, and then goes to the observer and the caller.
 */
#include "platform/run_program.h"

#include "platform/forms/session.h"
#include "platform/program_end.h"
#include "platform/program_start.h"

#include <cstdio>
#include <exception>

namespace kiv::platform {
namespace {

std::function<void(int)>& endObserver() {
    static std::function<void(int)> observer;
    return observer;
}

}  // namespace

void setEndObserver(std::function<void(int)> observer) { endObserver() = std::move(observer); }

int runProgram(int argc, char** argv, const std::function<void()>& body) {
    startProgram(argc, argv);
    int status = 0;
    noteUserAction();
    try {
        forms::startSession();
        body();
        status = endStatus(0);
    } catch (const ProgramEnd& end) {
        status = end.status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", programName().c_str(), e.what());
        // A second failure while reporting is swallowed, so that the session is still ended and
        // the status is still 1.
        try {
            forms::reportError(e.what());
        } catch (...) {
        }
        status = 1;
    }
    // If ending the session throws, status keeps the value it had before.
    try {
        status = forms::endSession(status);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", programName().c_str(), e.what());
    }
    if (endObserver()) endObserver()(status);
    std::fflush(nullptr);
    return status;
}

}  // namespace kiv::platform
