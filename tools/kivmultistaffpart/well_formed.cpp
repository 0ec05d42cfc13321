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

// The name of the first element, the root.
struct Root {
    bool seen = false;
    std::string name;
};

void startElement(void* context, const xmlChar* localName, const xmlChar*, const xmlChar*, int, const xmlChar**, int,
                  int, const xmlChar**) {
    auto* root = static_cast<Root*>(static_cast<xmlParserCtxt*>(context)->_private);
    if (root->seen) return;
    root->seen = true;
    root->name = reinterpret_cast<const char*>(localName);
}

// The reader's own handlers less those that build the document's tree: every
// byte is still checked, and nothing of the content is kept. The document type
// and its entities stay, so that references to entities declared inside the
// document resolve as in a full read.
void checkOnly(xmlSAXHandler& sax) {
    sax.startElementNs = startElement;
    sax.endElementNs = nullptr;
    sax.characters = nullptr;
    sax.ignorableWhitespace = nullptr;
    sax.cdataBlock = nullptr;
    sax.comment = nullptr;
    sax.processingInstruction = nullptr;
    sax.reference = nullptr;
}

}  // namespace

std::string musicXmlProblem(std::string_view bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return "the file is too large";
    std::unique_ptr<xmlParserCtxt, ContextDeleter> context(xmlNewParserCtxt());
    if (!context || !context->sax) return "out of memory";
    checkOnly(*context->sax);
    Root root;
    context->_private = &root;
    int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    std::unique_ptr<xmlDoc, DocDeleter> doc(
        xmlCtxtReadMemory(context.get(), bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, options));
    if (!doc || !context->wellFormed) {
        const xmlError* error = xmlCtxtGetLastError(context.get());
        if (!error) return "not well-formed";
        return "line " + std::to_string(error->line) + ": " + trimmed(error->message);
    }
    if (root.name != "score-partwise") return "the root element is <" + root.name + ">, not <score-partwise>";
    return {};
}

}  // namespace kivmsp
