// The signature tests of dropped files: the first text lines of the file (a
// line ends at CR or CR LF; a line the file lacks counts as empty), compared
// byte for byte and with case.
#pragma once

#include <string_view>

namespace kiv::dropped {

enum class Signature {
    Eps,          // line 1 is "%!PS-Adobe-2.0 EPSF-1.2"
    SibeliusEps,  // "%!PS-Adobe-", "%%BoundingBox: " and "%%Creator: Sibelius " on lines 1, 2 and 3,
                  // or all three on a first line longer than 50 characters
    Xml,          // line 1 begins "<?xml v", after a UTF-8 byte-order mark, or after the bytes FF FE
};

// The file's bytes carry the signature.
bool hasSignature(std::string_view bytes, Signature signature);

// The files carry them; a file that cannot be read carries none.
bool IsValidEps(std::string_view path);
bool IsSibeliusEps(std::string_view path);
bool IsValidXml(std::string_view path);

}  // namespace kiv::dropped
