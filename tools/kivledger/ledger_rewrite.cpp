#include "ledger_rewrite.h"

#include "ledger_report.h"

#include "common/vb_numbers.h"

#include <cstdio>
#include <map>

namespace kivledger {
namespace eps = kiv::eps;

std::string rj(std::string_view s, std::string_view c, bool audit) {
    std::string line(s);
    if (!audit) return line;
    std::string_view comment = eps::trimBlanks(c);
    if (line.size() + comment.size() < 125) line.append(125 - line.size() - comment.size(), ' ');
    return line + std::string(comment);
}

std::string numberedOutput(std::string_view path, int f) {
    std::size_t slash = path.rfind('\\');
    std::string folder(slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1));
    char number[16];
    std::snprintf(number, sizeof number, "%05d", f);
    return folder + "EPS" + number + ".EPS";
}

namespace {

long rounded(double v) { return static_cast<long>(kiv::roundHalfEven(v)); }

struct NewLength {
    long length;
    std::string note;
};

NewLength newLength(const LedgerLine& k, const LedgerTables& t, const RewriteSettings& s) {
    if (s.rule == LengthRule::Fixed) {
        long len = rounded(s.fixedPixels);
        if (k.grace) len = rounded(static_cast<double>(len) * s.graceRelation);
        return {len, " % KivLedger - Modified to fixed length" + std::to_string(len)};
    }
    double d = staffDefaultLength(t.staves[k.staff - 1]);
    if (k.grace) d = static_cast<double>(rounded(d * s.graceRelation));
    if (s.rule == LengthRule::RelativePercent) {
        long len = rounded(static_cast<double>(s.percent * static_cast<float>(d) / 100.0f));
        return {len, " % KivLedger - Modified to relative " + s.percentText + "% length" + std::to_string(len)};
    }
    long len = rounded(d + s.plusMinus);
    return {len, " % KivLedger - Modified to relative +- length" + std::to_string(len)};
}

}  // namespace

Rewritten rewriteLedgerLines(const std::vector<eps::EpsLine>& lines, const LedgerTables& t, const RewriteSettings& s,
                             const Stamp& stamp, const std::function<void(std::size_t)>& perLine) {
    // The first qualified ledger row and the first mark row of each EPS line.
    std::map<std::int32_t, const LedgerLine*> ledgers;
    for (const LedgerLine& l : t.ledgers)
        if (l.staff != 0) ledgers.emplace(l.epsLine, &l);
    std::map<std::int32_t, const Mark*> marks;
    for (const Mark& m : t.marks) marks.emplace(m.epsLine, &m);
    // Inserted lines end as the file's lines do.
    const std::string_view end = !lines.empty() && !lines.front().end.empty() ? lines.front().end : "\r\n";

    Rewritten out;
    if (!lines.empty()) {
        const eps::EpsLine& last = lines.back();
        auto bytes = static_cast<std::size_t>(last.text.data() + last.text.size() - lines.front().text.data());
        out.bytes.reserve(bytes + bytes / 8 + 256);
    }
    auto write = [&](std::string_view text, std::string_view lineEnd) { out.bytes.append(text).append(lineEnd); };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const eps::EpsLine& line = lines[i];
        std::int32_t n = static_cast<std::int32_t>(i + 1);
        auto ledger = ledgers.find(n);
        // A qualified move line as the file's last line has no draw line to replace.
        bool adapt = ledger != ledgers.end() && s.rule != LengthRule::None && i + 1 < lines.size();
        if (!adapt) {
            auto mark = marks.find(n);
            if (ledger == ledgers.end() && mark != marks.end()) {
                const Mark& m = *mark->second;
                write(rj("     " + std::to_string(m.x) + "  " + std::to_string(m.y) + " m save ( ) show",
                         " % KivLedger - dummy text ", s.audit),
                      end);
                write(std::string(1, '%').append(rj(line.text, " % KivLedger - BeginEndMark ", s.audit)), line.end);
            } else {
                if (ledger == ledgers.end() && line.text == "%%EndComments")
                    write(
                        "%% Post-Processing by KivLedger - " + stamp.version + " - " + stamp.date + " - " + stamp.time,
                        end);
                write(line.text, line.end);
            }
            if (perLine) perLine(line.text.size());
            continue;
        }
        const LedgerLine& k = *ledger->second;
        const eps::EpsLine& draw = lines[++i];
        write(std::string(1, '%').append(rj(line.text, " % KivLedger - original 'm' of ledger line ", s.audit)),
              line.end);
        write(std::string(1, '%').append(rj(draw.text, " % KivLedger - original 'l' of ledger line ", s.audit)), end);
        std::int32_t centre = (k.left + k.rite) / 2;
        NewLength len = newLength(k, t, s);
        long half = rounded(static_cast<double>(len.length) / 2.0);
        std::string moveLine =
            rj("  " + std::to_string(centre - half) + " " + std::to_string(k.hite) + " m", len.note, s.audit);
        write(moveLine, end);
        write(rj("  " + std::to_string(centre + half) + " " + std::to_string(k.hite) + " l", len.note, s.audit),
              draw.end);
        ++out.adapted;
        if (perLine) perLine(moveLine.size());
    }
    return out;
}

}  // namespace kivledger
