/*
 * Formats byte sizes, file names stamped with the time, HTTP status texts and random identifiers
 * as strings. The functions share no changing state: sizes are worked out in integers only, and
 * status texts come from a constant table searched by halves, whose order is checked when the
 * program is built. Unit names come from lsCommuns, whereas the status texts are fixed here.
 */
#include "core/CommunDivers.h"

#include "core/lsCommuns.h"

#include <QUuid>
#include <algorithm>
#include <iterator>

namespace {

struct StatutHTTP {
    qint64 code;
    const char* texte; // UTF-8, used as it stands
};

// Sorted by code.
constexpr StatutHTTP kStatutsHTTP[] = {
    {100, "Continue"},
    {101, "Switching Protocols"},
    {102, "Processing"},
    {118, "Connection timed out"},
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {203, "Non-Authoritative Information"},
    {204, "No Content"},
    {205, "Reset Content"},
    {206, "Partial Content"},
    {207, "Multi-Status"},
    {210, "Content Different"},
    {226, "IM Used"},
    {300, "Multiple Choices"},
    {301, "Moved Permanently"},
    {302, "Moved Temporarily"},
    {303, "See Other"},
    {304, "Not Modified"},
    {305, "Use Proxy"},
    {306, "(aucun)"},
    {307, "Temporary Redirect"},
    {310, "Too many Redirects"},
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {402, "Payment Required"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {406, "Not Acceptable"},
    {407, "Proxy Authentication Required"},
    {408, "Request Time-out"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "Length Required"},
    {412, "Precondition Failed"},
    {413, "Request Entity Too Large"},
    {414, "Request-URI Too Long"},
    {415, "Unsupported Media Type"},
    {416, "Requested range unsatisfiable"},
    {417, "Expectation failed"},
    {418, "I’m a teapot"},
    {422, "Unprocessable entity"},
    {423, "Locked"},
    {424, "Method failure"},
    {425, "Unordered Collection"},
    {426, "Upgrade Required"},
    {428, "Precondition Required"},
    {429, "Too Many Requests"},
    {431, "Request Header Fields Too Large"},
    {449, "Retry With"},
    {450, "Blocked by Windows Parental Controls"},
    {456, "Unrecoverable Error"},
    {499, "client has closed connection"},
    {500, "Internal Server Error"},
    {501, "Not Implemented"},
    {502, "Bad Gateway ou Proxy Error"},
    {503, "Service Unavailable"},
    {504, "Gateway Time-out"},
    {505, "HTTP Version not supported"},
    {506, "Variant also negociate"},
    {507, "Insufficient storage"},
    {508, "Loop detected"},
    {509, "Bandwidth Limit Exceeded"},
    {510, "Not extended"},
};
// The binary search in GetHTTPStatusCode finds entries only while the codes ascend, so a line
// added out of place stops the build. Equal neighbours would pass, and the search would then
// return the first of them.
static_assert(std::is_sorted(std::begin(kStatutsHTTP), std::end(kStatutsHTTP),
                             [](const StatutHTTP& a, const StatutHTTP& b) { return a.code < b.code; }));

// The whole part, the decimal sign and the rest as two decimals of the unit (cut, so 1023.999 Kb stays
// 1023,99).
QString avecDecimales(quint64 entier, quint64 reste, quint64 unite, const QString& separateur) {
    // `reste` must be less than `unite`, which keeps the quotient between 0 and 99. It is padded
    // to two digits: 51 of 1024 gives 4, written "04".
    return QString::number(entier) + separateur +
           QStringLiteral("%1").arg(reste * 100 / unite, 2, 10, QChar(u'0'));
}

} // namespace

namespace Commun {

// For 1536 bytes, `kilo` is 1 and 512 remain: 512 * 100 / 1024 gives "1,50".
QString ConvertiTailleOctets(quint64 octets, const QString& separateur) {
    if (octets < 1024)
        return QString::number(octets) + u' ' + lsCommuns::kOctets();
    const quint64 kilo = octets / 1024;
    if (kilo < 1024)
        return avecDecimales(kilo, octets % 1024, 1024, separateur) + u' ' + lsCommuns::kKiloOctet();
    // The decimals come from the leftover whole kilobytes; bytes below a kilobyte were already
    // dropped by the first division.
    return avecDecimales(kilo / 1024, kilo % 1024, 1024, separateur) + u' ' + lsCommuns::kMegaOctet();
}

QString HorodateFichier(const QString& base, const QString& extension) {
    return HorodateFichier(base, extension, QDateTime::currentDateTime());
}

// The stamp goes down to the second, so two calls with the same base and extension within one
// second give the same name.
QString HorodateFichier(const QString& base, const QString& extension, const QDateTime& moment) {
    QString nom = base + u'_' + moment.toString(QStringLiteral("yyyyMMddHHmmss"));
    if (!extension.isEmpty())
        nom += u'.' + extension;
    return nom;
}

QString GetHTTPStatusCode(qint64 code) {
    const auto it = std::lower_bound(std::begin(kStatutsHTTP), std::end(kStatutsHTTP), code,
                                     [](const StatutHTTP& s, qint64 c) { return s.code < c; });
    // lower_bound stops at the first code not below the one asked for: 208 lands on 210, hence the
    // equality test. A code above 510 gives the end, which must be tested before `it` is read.
    if (it == std::end(kStatutsHTTP) || it->code != code)
        return QStringLiteral("(unknown)");
    return QString::fromUtf8(it->texte);
}

QString GenerateUUID() {
    // Qt draws version-4 UUIDs from the system's cryptographically strong generator.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

} // namespace Commun
