#include "well_formed.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace kivmsp {
namespace {

struct ContextDeleter {
    void operator()(xmlParserCtxt* c) const {
        if (c->myDoc) xmlFreeDoc(c->myDoc);
        xmlFreeParserCtxt(c);
    }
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

void startElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar*, int, const xmlChar**,
                  int, int, const xmlChar**) {
    auto* parser = static_cast<xmlParserCtxt*>(context);
    auto* root = static_cast<Root*>(parser->_private);
    if (root->seen) return;
    root->seen = true;
    if (prefix) root->name = std::string(reinterpret_cast<const char*>(prefix)) + ":";
    root->name += reinterpret_cast<const char*>(localName);
}

// The handlers of the standard reader with those that build the document's
// tree left out: the parse checks every byte and keeps nothing of the content.
// The document type and its entities are still kept, so that references to
// entities declared inside the document resolve as they do in a full parse.
xmlSAXHandler checkingHandler() {
    xmlSAXHandler sax{};
    xmlSAXVersion(&sax, 2);
    sax.startElementNs = startElement;
    sax.endElementNs = nullptr;
    sax.startElement = nullptr;
    sax.endElement = nullptr;
    sax.characters = nullptr;
    sax.ignorableWhitespace = nullptr;
    sax.cdataBlock = nullptr;
    sax.comment = nullptr;
    sax.processingInstruction = nullptr;
    sax.reference = nullptr;
    sax.error = nullptr;
    sax.warning = nullptr;
    sax.serror = nullptr;
    return sax;
}

}  // namespace

std::string musicXmlProblem(std::string_view bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return "the file is too large";
    xmlSAXHandler sax = checkingHandler();
    Root root;
    // The first bytes go in with the context, so that the encoding is detected from them.
    constexpr std::size_t kChunk = 1 << 16;
    std::size_t first = std::min<std::size_t>(4, bytes.size());
    std::unique_ptr<xmlParserCtxt, ContextDeleter> context(
        xmlCreatePushParserCtxt(&sax, nullptr, bytes.data(), static_cast<int>(first), nullptr));
    if (!context) return "out of memory";
    context->_private = &root;
    xmlCtxtUseOptions(context.get(), XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    std::size_t at = first;
    int failed = 0;
    while (failed == 0 && at < bytes.size()) {
        std::size_t n = std::min(kChunk, bytes.size() - at);
        failed = xmlParseChunk(context.get(), bytes.data() + at, static_cast<int>(n), 0);
        at += n;
    }
    if (failed == 0) xmlParseChunk(context.get(), nullptr, 0, 1);
    if (!context->wellFormed) {
        const xmlError* error = xmlCtxtGetLastError(context.get());
        if (!error) return "not well-formed";
        return "line " + std::to_string(error->line) + ": " + trimmed(error->message);
    }
    if (root.name != "score-partwise") return "the root element is <" + root.name + ">, not <score-partwise>";
    return {};
}

}  // namespace kivmsp
