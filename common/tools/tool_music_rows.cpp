#include "common/tools/tool_music_rows.h"

namespace kiv::tools {
namespace {

using music::kCritical;
using music::kExclamation;
using music::kInformation;
using music::kYesNo;
using music::MusicVariant;

const char* const kStructuralError = "Structural error in MUS file. Try to recover with KivValid/KivRecover.";

MusicVariant toolMusic() {
    MusicVariant v = music::switchboardMusic();
    // Only a code of exactly 11, 15 or 16 carries text; a fractional code is an ordinary item.
    v.reader.walk.text.byWholePart = false;
    v.writer.encode.text.byWholePart = false;
    v.reader.filesTmp = music::FilesTmpRule::Never;
    v.reader.fractionalCode = {};
    v.writer.filesTmp = music::FilesTmpRule::Never;
    v.writer.encode.setPar12 = false;
    v.writer.trailer = {.keepCreator = true, .keepUnits = true};
    v.writer.readOnly = {};
    v.writer.openFailed = {"Open of output MUS file failed. Hit OK to terminate.", kCritical};
    return v;
}

MusicVariant rewritingInPlace() {
    MusicVariant v = toolMusic();
    v.reader.walk.extraParamsAreError = true;
    return v;
}

music::Message toolReadOnly() {
    return {"Attempt to rewrite Read-only file\r\n{path}\r\nRun canceled", kCritical};
}
music::Message zeroItem() { return {"Zero item..", kInformation}; }

bool staffOrBarline(const music::Item& item) { return item.code() == 8 || item.code() == 14; }

bool checkedStaffOrBarline(const music::Item& item) {
    if (item.code() == 8) return item.par[7] != -1;
    if (item.code() == 14) return item.par[5] < 8 || item.par[5] == 9;
    return false;
}

}  // namespace

const MusicVariant& kivAdMusic() {
    static const MusicVariant row = [] {
        MusicVariant v = rewritingInPlace();
        v.reader.itemLimit = 5000;
        // A file too big for the table is left as it was, and the run goes on.
        v.reader.fullTableEndsProgram = false;
        v.reader.tableFull = {"MUS file too big for operation. It is left as it was:\r\n{path}", kExclamation};
        v.writer.trailer.keepCreator = false;
        v.writer.readOnly = toolReadOnly();
        v.writer.zeroItem = zeroItem();
        v.writer.encode.skipCode13 = true;
        return v;
    }();
    return row;
}

const MusicVariant& kivFindMusic() {
    static const MusicVariant row = [] {
        MusicVariant v = toolMusic();
        v.reader.walk.text.code15IsText = false;
        v.writer.encode.text.code15IsText = false;
        v.reader.walk.badPar12IsError = false;
        v.reader.walk.shortEndNeedsAllWords = false;
        v.reader.itemLimit = 4000;
        v.reader.fullTableEndsProgram = false;
        v.reader.tableFull = {"Number of items in MUS file cannot be handled\r\nMaximum number of items is 4000",
                              kInformation};
        v.reader.structuralError = {};
        return v;
    }();
    return row;
}

const MusicVariant& kivProofMusic() {
    static const MusicVariant row = [] {
        MusicVariant v = toolMusic();
        v.reader.walk.paramsKept = 21;
        v.writer.encode.paramsWritten = 21;
        v.reader.structuralError = {std::string("{path}\r\n") + kStructuralError, kInformation};
        v.reader.inchesText = "Inches";
        v.reader.metricText = "Metric";
        return v;
    }();
    return row;
}

const MusicVariant& kivStackMusic() {
    static const MusicVariant row = [] {
        MusicVariant v = toolMusic();
        v.reader.itemLimit = 4000;
        v.reader.structuralError = {"Structural error in MUS file: {path}\r\nOr this is not a MUS file at all... "
                                    "Try to recover with KivValid/KivRecover.",
                                    kInformation};
        v.writer.trailer = {.keepCreator = false, .keepUnits = false};
        v.writer.readOnly = toolReadOnly();
        v.writer.zeroItem = zeroItem();
        v.writer.encode.skipCode13 = true;
        return v;
    }();
    return row;
}

const MusicVariant& kivCombiMusic() {
    static const MusicVariant row = toolMusic();
    return row;
}

const MusicVariant& kivEdit2Music() {
    static const MusicVariant row = rewritingInPlace();
    return row;
}

const MusicVariant& kivRipMusic() {
    static const MusicVariant row = rewritingInPlace();
    return row;
}

const MusicVariant& kivVertMusic() {
    static const MusicVariant row = rewritingInPlace();
    return row;
}

const MusicVariant& kivCutMusic() {
    static const MusicVariant row = [] {
        MusicVariant v = toolMusic();
        v.reader.itemLimit = 5000;
        v.reader.filesTmp = music::FilesTmpRule::ExactCase;
        v.reader.walk.floorFractionalCode = true;
        v.reader.fractionalCode = music::switchboardMusic().reader.fractionalCode;
        v.reader.structuralError = {std::string(kStructuralError) + " Item={item}\r\nContinue?",
                                    kYesNo + kExclamation};
        v.writer.readOnly = toolReadOnly();
        v.writer.openFailed = {"Open of output MUS file failed. Hit OK to terminate", kCritical};
        return v;
    }();
    return row;
}

const MusicVariant& kivCBLSMusic() {
    static const MusicVariant row = [] {
        MusicVariant v = toolMusic();
        v.reader.keep = checkedStaffOrBarline;
        return v;
    }();
    return row;
}

const MusicVariant& kivStavesMusic() {
    static const MusicVariant row = [] {
        MusicVariant v = toolMusic();
        v.reader.keep = staffOrBarline;
        v.reader.structuralError = {};
        return v;
    }();
    return row;
}

}  // namespace kiv::tools
