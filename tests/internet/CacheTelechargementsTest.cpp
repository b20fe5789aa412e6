/*
 * Pins down how a download cache maps a request to a file on disk. Cle builds a key from method,
 * address and body; Noter records the file of a reply still under way, Confirmer makes it usable,
 * and Fichier then gives its path or an empty string. The order matters, and a confirmation must
 * name the file last noted for its key.
 */
#include "reseau/CacheTelechargements.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The byte written puts the file on disk, which Fichier needs before it answers; `f` closes on
// leaving the function.
QString fichier(const QTemporaryDir& d, const QString& nom) {
    QFile f(d.filePath(nom));
    f.open(QIODevice::WriteOnly);
    f.write("x");
    return f.fileName();
}
} // namespace

TEST(CacheTelechargements, KeyTakesMethodAddressAndBody) {
    const QString get = CacheTelechargements::Cle(QStringLiteral("GET"), QStringLiteral("http://h/a?x=1"));
    const struct {
        const char* methode;
        const char* url;
        QByteArray corps;
        bool meme;
    } cas[] = {
        {"get", "http://h/a?x=1", {}, true},
        {"POST", "http://h/a?x=1", {}, false},
        {"GET", "http://h/a?x=2", {}, false},
        {"GET", "http://h/a?x=1", "idmc=A", false},
    };
    // "get" must give the same key as "GET", while another method, query or body must give a
    // different one.
    for (const auto& c : cas)
        EXPECT_EQ(
            CacheTelechargements::Cle(QString::fromUtf8(c.methode), QString::fromUtf8(c.url), c.corps) == get,
            c.meme)
            << c.methode << " " << c.url;
    EXPECT_NE(CacheTelechargements::Cle(QStringLiteral("POST"), QStringLiteral("u"), "idmc=A"),
              CacheTelechargements::Cle(QStringLiteral("POST"), QStringLiteral("u"), "idmc=B"));
}

TEST(CacheTelechargements, OnlyAConfirmedReplyWhoseFileExistsAnswers) {
    QTemporaryDir d;
    CacheTelechargements cache;
    const QString a = fichier(d, QStringLiteral("a"));
    cache.Noter(QStringLiteral("k"), a);
    EXPECT_TRUE(cache.Fichier(QStringLiteral("k")).isEmpty()) << "a reply under way answers nothing";
    cache.Confirmer(QStringLiteral("k"), a);
    EXPECT_EQ(cache.Fichier(QStringLiteral("k")), a);

    // A newer request replaces the entry; the older reply's confirmation does not count for it.
    const QString b = fichier(d, QStringLiteral("b"));
    cache.Noter(QStringLiteral("k"), b);
    cache.Confirmer(QStringLiteral("k"), a);
    EXPECT_TRUE(cache.Fichier(QStringLiteral("k")).isEmpty());
    cache.Confirmer(QStringLiteral("k"), b);
    EXPECT_EQ(cache.Fichier(QStringLiteral("k")), b);

    QFile::remove(b);
    EXPECT_TRUE(cache.Fichier(QStringLiteral("k")).isEmpty()) << "a file removed answers nothing";
    cache.Vider();
    EXPECT_EQ(cache.Taille(), 0);
}
