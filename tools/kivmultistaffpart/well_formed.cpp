#include "well_formed.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <memory>

namespace kivmsp {
namespace {

struct ContextDeleter {
    void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};
struct DocDeleter {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

std::string trimmed(const char* message) {
    std::string s = message ? message : "not well-formed";
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

}  // namespace

std::string musicXmlProblem(std::string_view bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return "the file is too large";
    std::unique_ptr<xmlParserCtxt, ContextDeleter> context(xmlNewParserCtxt());
    if (!context) return "out of memory";
    int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    std::unique_ptr<xmlDoc, DocDeleter> doc(
        xmlCtxtReadMemory(context.get(), bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, options));
    if (!doc || !context->wellFormed) {
        const xmlError* error = xmlCtxtGetLastError(context.get());
        if (!error) return "not well-formed";
        return "line " + std::to_string(error->line) + ": " + trimmed(error->message);
    }
    xmlNode* root = xmlDocGetRootElement(doc.get());
    std::string name = root ? reinterpret_cast<const char*>(root->name) : "";
    if (name != "score-partwise") return "the root element is <" + name + ">, not <score-partwise>";
    return {};
}

}  // namespace kivmsp
