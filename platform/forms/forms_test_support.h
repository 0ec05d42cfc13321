// Test support for the form model: a program folder and a program name.
#pragma once

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/headless.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/program_start.h"

#include <gtest/gtest.h>

namespace kiv::forms {

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::startAs("TEST.EXE");
        runInProcess("", [] { app().setMousePointer(kPointerDefault); });
    }

    testkit::ProgramFolder folder;
};

// A form of one button, 3000 x 2000 twips inside.
inline FormDef buttonForm(const char* name, const char* button) {
    return {.name = name,
            .caption = name,
            .clientWidth = 3000,
            .clientHeight = 2000,
            .controls = {{.kind = Kind::Button, .name = button, .caption = button, .width = 1000, .height = 375}}};
}

}  // namespace kiv::forms
