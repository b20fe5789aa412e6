#pragma once

#include <stdexcept>
#include <string>

// Misuse of an mrtXML document: a query before any document is open, a bloc or element number past the
// last match, an element added with no open element, an eleventh nested element, or a path the
// evaluator cannot read.
class mrtXMLException : public std::runtime_error {
public:
    explicit mrtXMLException(const std::string& message) : std::runtime_error(message) {}
};
