/*
 * Joins the three panels through one shared Selector and runs the event loop. The callbacks
 * capture panels that may not be constructed yet, which works because they are not called before
 * run().
 */
#include "kivnames.h"

#include "platform/forms/application.h"

namespace kivnames {

KivNames::KivNames()
    : date_(selector_, [this] { selection_.open(); }),
      selection_(selector_, [this] { date_.open(); }),
      first_(selector_, [this] { selection_.open(); }) {}

void KivNames::run() {
    first_.start();
    kiv::forms::run();
}

}  // namespace kivnames
