#pragma once

// The length of the valid UTF-8 sequence that starts at `p` with a byte from 0x80; 0 when it is none
// (a stray continuation, an overlong form, a surrogate, beyond U+10FFFF or cut short by `fin`).
inline int SequenceUTF8(const char* p, const char* fin) {
    const auto o = [p](int i) { return static_cast<unsigned char>(p[i]); };
    const unsigned char tete = o(0);
    const int n = tete >= 0xC2 && tete <= 0xDF   ? 2
                  : tete >= 0xE0 && tete <= 0xEF ? 3
                  : tete >= 0xF0 && tete <= 0xF4 ? 4
                                                 : 0;
    if (n == 0 || fin - p < n)
        return 0;
    // The second byte's range depends on the first; the others are any continuation.
    const unsigned char bas = tete == 0xE0 ? 0xA0 : tete == 0xF0 ? 0x90 : 0x80;
    const unsigned char haut = tete == 0xED ? 0x9F : tete == 0xF4 ? 0x8F : 0xBF;
    if (o(1) < bas || o(1) > haut)
        return 0;
    for (int i = 2; i < n; ++i)
        if ((o(i) & 0xC0) != 0x80)
            return 0;
    return n;
}
