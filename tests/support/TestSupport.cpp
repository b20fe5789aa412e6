/*
 * Helpers shared by the tests. Some objects change a state of the whole process (log capture,
 * default locale, an environment variable) in their constructor and undo or reset it in their
 * destructor, so the change lasts as long as their scope. The other functions build awkward input,
 * such as a PNG with a false size, or check translated texts.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

#include "core/Localisation.h"
#include "core/SystemLog.h"

#include <QBuffer>
#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QMimeData>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QtEndian>

namespace testsupport {

std::optional<MySqlServer> mysqlServer() {
    // The host alone decides whether there is a server; a missing port reads as 0 and the other
    // missing values as empty strings.
    if (!qEnvironmentVariableIsSet("MAROVINTA_TEST_MYSQL_HOST"))
        return std::nullopt;
    MySqlServer s;
    s.host = qEnvironmentVariable("MAROVINTA_TEST_MYSQL_HOST");
    s.port = qEnvironmentVariableIntValue("MAROVINTA_TEST_MYSQL_PORT");
    s.socket = qEnvironmentVariable("MAROVINTA_TEST_MYSQL_SOCKET");
    s.user = qEnvironmentVariable("MAROVINTA_TEST_MYSQL_USER");
    s.password = qEnvironmentVariable("MAROVINTA_TEST_MYSQL_PASSWORD");
    return s;
}

// Lines are added and copied out under the mutex, so a test can read them while another thread
// logs.
struct LogCapture::State {
    mutable QMutex mutex;
    QStringList lines;
};

LogCapture::LogCapture() : state_(new State) {
    SystemLog::InstallerCapture([s = state_](const QString& line) {
        QMutexLocker lock(&s->mutex);
        s->lines << line;
    });
}

LogCapture::~LogCapture() {
    // The installed function holds the bare state pointer, so it is replaced before the state is
    // freed; otherwise a later line would be written into freed memory.
    SystemLog::InstallerCapture({});
    delete state_;
}

QStringList LogCapture::lines() const {
    QMutexLocker lock(&state_->mutex);
    return state_->lines;
}

ForcedLanguage::ForcedLanguage(const QString& language) {
    QLocale::setDefault(QLocale(language));
}

ForcedLanguage::~ForcedLanguage() {
    // US English becomes the default here, whatever the locale was before the object.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// The earlier value is read before the body changes it. `etait_` tells a variable that was set but
// empty from one that was not set. Only the pointer to the name is kept, so the name must outlive
// the object.
Env::Env(const char* nom, const QByteArray& valeur)
    : nom_(nom), avant_(qgetenv(nom)), etait_(qEnvironmentVariableIsSet(nom)) {
    if (valeur.isNull())
        qunsetenv(nom);
    else
        qputenv(nom, valeur);
}

Env::~Env() {
    if (etait_)
        qputenv(nom_, avant_);
    else
        qunsetenv(nom_);
}

namespace {
// Sorted, since a translation may change the order: "%2 of %1" and "%1: %2" both give %1, %2.
// Repeats are kept, so a placeholder used twice must appear twice in both texts.
QStringList marques(const QString& s) {
    QStringList trouvees;
    auto it = QRegularExpression(QStringLiteral("%[1-4]")).globalMatch(s);
    while (it.hasNext())
        trouvees << it.next().captured();
    trouvees.sort();
    return trouvees;
}
} // namespace

void ExpectTranslated(const QList<TextEntry>& entrees, const QString& language) {
    static const QString absent = QStringLiteral("\x01missing");
    // EXPECT checks let the loop go on, so one run reports every faulty entry, each under its key.
    for (const TextEntry& e : entrees) {
        SCOPED_TRACE(e.key.toStdString());
        const QString texte = Localisation::Texte(e.key, absent, language);
        EXPECT_NE(texte, absent) << "no text in " << language.toStdString();
        EXPECT_EQ(marques(texte), marques(e.english));
    }
}

QByteArray DocumentPDF() {
    return QByteArrayLiteral("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog "
                             ">>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n");
}

void ImageCopieeAilleurs(const QImage& image) {
    QByteArray png;
    QBuffer tampon(&png);
    EXPECT_TRUE(tampon.open(QIODevice::WriteOnly) && image.save(&tampon, "PNG"));
    // The clipboard takes ownership of this object, so it is not deleted here.
    auto* donnees = new QMimeData;
    donnees->setData(QStringLiteral("image/png"), png);
    QGuiApplication::clipboard()->setMimeData(donnees);
}

QByteArray DessinNommant(const QString& chemin) {
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
               "width=\"30\" height=\"20\"><image xlink:href=\"%1\" width=\"30\" "
               "height=\"20\"/></svg>")
        .arg(chemin)
        .toUtf8();
}

namespace {

quint32 crc32(const char* octets, qsizetype taille) {
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < taille; ++i) {
        // Without the cast, a byte from 0x80 up could be extended with its sign and spoil the
        // upper bits of the sum.
        crc ^= quint8(octets[i]);
        // When the low bit is 1, 0 - 1 wraps to all ones and the polynomial is mixed in; when it
        // is 0, the mask is 0 and only the shift remains.
        for (int b = 0; b < 8; ++b)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

} // namespace

QByteArray PngAnnonce(quint32 largeur, quint32 hauteur) {
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    QImage(1, 1, QImage::Format_RGB32).save(&tampon, "PNG");
    // The IHDR chunk follows the 8-byte signature: length, type, width, height..., then its CRC over
    // type and data (17 bytes).
    qToBigEndian<quint32>(largeur, png.data() + 16);
    qToBigEndian<quint32>(hauteur, png.data() + 20);
    // Done last, as the sum covers both sizes just written. The type starts at 8 + 4 = 12, and the
    // CRC lies at 12 + 17 = 29.
    qToBigEndian<quint32>(crc32(png.constData() + 12, 17), png.data() + 29);
    return png;
}

// Each setColor without a group changes the active, inactive and disabled colours alike. Roles not
// named here, such as Highlight, keep those of `base`.
QPalette PaletteSombre(QPalette base) {
    base.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    base.setColor(QPalette::WindowText, Qt::white);
    base.setColor(QPalette::Base, QColor(0x25, 0x25, 0x25));
    base.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    base.setColor(QPalette::Text, Qt::white);
    base.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    base.setColor(QPalette::ButtonText, Qt::white);
    base.setColor(QPalette::ToolTipBase, QColor(0x25, 0x25, 0x25));
    base.setColor(QPalette::ToolTipText, Qt::white);
    return base;
}

} // namespace testsupport
