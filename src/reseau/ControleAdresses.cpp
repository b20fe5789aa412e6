#include "reseau/ControleAdresses.h"

#include <atomic>

namespace {

std::atomic<bool> bouclePermise{false};

bool dans(quint32 ip, quint32 reseau, int bits) {
    const quint32 masque = bits == 0 ? 0 : ~quint32(0) << (32 - bits);
    return (ip & masque) == (reseau & masque);
}

bool localeV4(quint32 ip) {
    struct Plage {
        quint32 reseau;
        int bits;
    };
    static constexpr Plage plages[] = {
        {0x00000000, 8},  // "this network", unspecified
        {0x0A000000, 8},  // private
        {0x64400000, 10}, // shared address space
        {0x7F000000, 8},  // loopback
        {0xA9FE0000, 16}, // link-local
        {0xAC100000, 12}, // private
        {0xC0000000, 24}, // protocol assignments
        {0xC0A80000, 16}, // private
        {0xC6120000, 15}, // benchmarking
        {0xE0000000, 4},  // multicast
        {0xF0000000, 4},  // reserved, broadcast
    };
    for (const Plage& p : plages)
        if (dans(ip, p.reseau, p.bits))
            return true;
    return false;
}

quint32 v4(const Q_IPV6ADDR& a, int debut) {
    return quint32(a[debut]) << 24 | quint32(a[debut + 1]) << 16 | quint32(a[debut + 2]) << 8 |
           quint32(a[debut + 3]);
}

bool zeros(const Q_IPV6ADDR& a, int debut, int fin) {
    for (int i = debut; i < fin; ++i)
        if (a[i] != 0)
            return false;
    return true;
}

bool localeV6(const Q_IPV6ADDR& a) {
    // ::/96 holds the unspecified and loopback addresses and the old IPv4-compatible form.
    if (zeros(a, 0, 12))
        return true;
    // ::ffff:a.b.c.d, the mapped form.
    if (zeros(a, 0, 10) && a[10] == 0xff && a[11] == 0xff)
        return localeV4(v4(a, 12));
    // 64:ff9b::a.b.c.d, the translated form.
    if (a[0] == 0x00 && a[1] == 0x64 && a[2] == 0xff && a[3] == 0x9b && zeros(a, 4, 12))
        return localeV4(v4(a, 12));
    // 2002:a.b.c.d::/48, 6to4.
    if (a[0] == 0x20 && a[1] == 0x02)
        return localeV4(v4(a, 2));
    if (a[0] == 0xff)
        return true; // multicast
    if ((a[0] & 0xfe) == 0xfc)
        return true; // unique local
    if (a[0] == 0xfe && (a[1] & 0x80) == 0x80)
        return true; // link-local and the old site-local
    // 100::/64 discard, 2001:db8::/32 documentation.
    if (a[0] == 0x01 && a[1] == 0x00 && zeros(a, 2, 8))
        return true;
    return a[0] == 0x20 && a[1] == 0x01 && a[2] == 0x0d && a[3] == 0xb8;
}

bool boucle(const QHostAddress& adresse) {
    bool v4Valable = false;
    const quint32 ip = adresse.toIPv4Address(&v4Valable); // IPv4 and the mapped form
    if (v4Valable)
        return dans(ip, 0x7F000000, 8);
    return adresse.protocol() == QAbstractSocket::IPv6Protocol && adresse.isLoopback();
}

} // namespace

namespace ControleAdresses {

bool BouclePermise() {
    return bouclePermise.load();
}

void PermettreBoucle(bool permise) {
    bouclePermise.store(permise);
}

bool Locale(const QHostAddress& adresse) {
    if (adresse.protocol() == QAbstractSocket::IPv4Protocol)
        return localeV4(adresse.toIPv4Address());
    if (adresse.protocol() == QAbstractSocket::IPv6Protocol)
        return localeV6(adresse.toIPv6Address());
    return true; // no address
}

bool Joignable(const QHostAddress& adresse) {
    if (!Locale(adresse))
        return true;
    return BouclePermise() && boucle(adresse);
}

} // namespace ControleAdresses
