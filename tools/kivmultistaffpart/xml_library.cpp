/*
 * Binds the XML library's calls at run time, so that the program can start without loading it.
 */
#include "xml_library.h"

#include "platform/shared_library.h"

namespace kivmsp {
namespace {

struct Loaded {
    // Must stay declared before the calls: members are initialised in declaration order, and each
    // lookup needs the open library.
    kiv::platform::SharedLibrary library{KIV_XML_LIBRARY};
    XmlLibrary calls{
        library.function<decltype(::xmlNewParserCtxt)>("xmlNewParserCtxt"),
        library.function<decltype(::xmlFreeParserCtxt)>("xmlFreeParserCtxt"),
        library.function<decltype(::xmlCtxtReadMemory)>("xmlCtxtReadMemory"),
        library.function<decltype(::xmlCtxtGetLastError)>("xmlCtxtGetLastError"),
        library.function<decltype(::xmlFreeDoc)>("xmlFreeDoc"),
    };
};

}  // namespace

const XmlLibrary& xmlLibrary() {
    // Built once, even with several threads; if construction throws, the next call tries again.
    static const Loaded loaded;
    return loaded.calls;
}

}  // namespace kivmsp
