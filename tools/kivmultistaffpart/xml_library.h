// The calls of the XML library that the MusicXML check makes, bound when the
// first document is checked: a start of the program maps nothing of the
// library nor of what it brings (its Unicode tables alone are ~30 MB).
#pragma once

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace kivmsp {

struct XmlLibrary {
    decltype(&::xmlNewParserCtxt) newParserCtxt;
    decltype(&::xmlFreeParserCtxt) freeParserCtxt;
    decltype(&::xmlCtxtReadMemory) ctxtReadMemory;
    decltype(&::xmlCtxtGetLastError) ctxtGetLastError;
    decltype(&::xmlFreeDoc) freeDoc;
};

// Loaded on the first call, kept for the rest of the process; throws
// std::runtime_error when the library or one of its calls is missing.
const XmlLibrary& xmlLibrary();

}  // namespace kivmsp
