/*
 * Supports the window tests: it prepares the application, filters one Qt warning, builds save
 * files in memory with Spielstand_Bytes, compares files, records error messages and checks
 * captions and secondary windows. Spielstand_Bytes addresses bytes from 1, and its HQ and Kaserne
 * calls chain, so later blocks overwrite earlier ones where they overlap. Schreibschutz and
 * Leseschutz first try plain permission bits and fall back to stronger means only when Wirkt shows
 * the bits had no effect.
 */
#include "testhilfen.h"

#include <standardschrift.h>

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QWindow>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

constexpr char Fuellbyte = 0x11;

// Holds the handler installed before Raise_Hinweise_Ausblenden, so every message except the one
// filtered text still reaches it.
QtMessageHandler qt_ausgabe = nullptr;

void Ausgabe_Ohne_Raise(QtMsgType typ, const QMessageLogContext& kontext, const QString& text) {
    if (text != QStringLiteral("This plugin does not support raise()"))
        qt_ausgabe(typ, kontext, text);
}

} // namespace

void Testlauf_Vorbereiten(QApplication& application) {
    Standardschrift_Setzen(application);
    // Keeps the application running when a test closes its last visible window.
    QApplication::setQuitOnLastWindowClosed(false);
}

void Raise_Hinweise_Ausblenden() {
    qt_ausgabe = qInstallMessageHandler(Ausgabe_Ohne_Raise);
}

Spielstand_Bytes::Spielstand_Bytes(int laenge) : bytes_(laenge, Fuellbyte) {}

void Spielstand_Bytes::Setzen(int position, std::uint8_t wert) {
    bytes_[position - 1] = static_cast<char>(wert);
}

Spielstand_Bytes& Spielstand_Bytes::HQ(int fundposition, std::array<std::uint16_t, 5> counts) {
    // Writes 16 little-endian 16-bit words from fundposition: the five counts, then eleven words
    // of 1, covering fundposition to fundposition + 31. For example, a count of 10000 becomes
    // 0x10, 0x27.
    for (int count = 0; count < 16; ++count) {
        const std::uint16_t wert = count < 5 ? counts[count] : 1;
        Setzen(fundposition + 2 * count, wert & 0xFF);
        Setzen(fundposition + 2 * count + 1, wert >> 8);
    }
    // The marker starts 55 bytes after fundposition and is 27 pairs of 0x80 0x3C, 54 bytes ending
    // at fundposition + 108.
    const int marke = fundposition + 55;
    for (int paar = 0; paar < 27; ++paar) {
        Setzen(marke + 2 * paar, 0x80);
        Setzen(marke + 2 * paar + 1, 0x3C);
    }
    return *this;
}

Spielstand_Bytes& Spielstand_Bytes::Kaserne(int fundposition, std::array<std::uint8_t, 5> counts) {
    // The four marker bytes sit 37 bytes before the block, so a block at 138 has its marker at 101
    // to 104. The block itself is the five counts followed by six bytes of 1.
    const int marke = fundposition - 37;
    for (std::uint8_t i = 0; const std::uint8_t byte : {0x58, 0x02, 0x00, 0x03})
        Setzen(marke + i++, byte);
    for (int count = 0; count < 11; ++count)
        Setzen(fundposition + count, count < 5 ? counts[count] : 1);
    return *this;
}

QByteArray Fixture::Bytes() {
    return Spielstand_Bytes(602000)
        .HQ(HQ_Position, HQ_Counts)
        .Kaserne(Kaserne_Position, Kaserne_Counts)
        .Kaserne(Fruehe_Kaserne_Position, {1, 2, 3, 4, 5})
        .Bytes();
}

void Datei_Schreiben(const QString& pfad, const QByteArray& bytes) {
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(datei.write(bytes), bytes.size());
}

QByteArray Datei_Lesen(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

QList<int> Geaenderte_Positionen(const QByteArray& vorher, const QByteArray& nachher) {
    QList<int> positionen;
    // Compares only the common length, so bytes added or removed at the end are not reported.
    // Positions are reported from 1.
    for (qsizetype i = 0; i < qMin(vorher.size(), nachher.size()); ++i)
        if (vorher[i] != nachher[i])
            positionen << int(i + 1);
    return positionen;
}

namespace {

bool Unveraenderlich_Setzen([[maybe_unused]] const QString& pfad, [[maybe_unused]] bool an) {
#ifdef Q_OS_LINUX
    const int datei = ::open(QFile::encodeName(pfad).constData(), O_RDONLY);
    if (datei < 0)
        return false;
    int flags = 0;
    // Reports success only if both reading and setting the flags work.
    bool gesetzt = ::ioctl(datei, FS_IOC_GETFLAGS, &flags) == 0;
    if (gesetzt) {
        flags = an ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        gesetzt = ::ioctl(datei, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(datei);
    return gesetzt;
#else
    return false;
#endif
}

} // namespace

Schreibschutz::Schreibschutz(const QString& pfad) : pfad_(pfad) {
    QFile::setPermissions(pfad_, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // If the permission bits alone do not stop a read-write open, the file is marked immutable
    // instead. The destructor clears that flag only if it was set here, and then restores the
    // owner's write access.
    if (!Wirkt())
        unveraenderlich_ = Unveraenderlich_Setzen(pfad_, true);
}

Schreibschutz::~Schreibschutz() {
    if (unveraenderlich_)
        Unveraenderlich_Setzen(pfad_, false);
    QFile::setPermissions(pfad_, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                     QFile::ReadOther);
}

bool Schreibschutz::Wirkt() const {
    QFile datei(pfad_);
    return !datei.open(QIODevice::ReadWrite);
}

namespace {

// Switches root's capabilities to read and search any directory off or on again, for the
// calling thread only; they stay permitted, so they can be switched on again.
bool Lese_Vorrecht_Setzen([[maybe_unused]] bool an) {
#ifdef Q_OS_LINUX
    __user_cap_header_struct kopf{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct daten[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &kopf, daten) != 0)
        return false;
    const std::uint32_t vorrecht = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    // Switching off returns false when neither capability is effective, so the destructor never
    // switches on what was not removed. Switching on restores only the capabilities still
    // permitted. Both capabilities lie in the first 32-bit word, so only daten[0] is touched.
    if (!an && !(daten[0].effective & vorrecht))
        return false;
    daten[0].effective =
        an ? daten[0].effective | (daten[0].permitted & vorrecht) : daten[0].effective & ~vorrecht;
    return ::syscall(SYS_capset, &kopf, daten) == 0;
#else
    return false;
#endif
}

} // namespace

Leseschutz::Leseschutz(const QString& verzeichnis) : verzeichnis_(verzeichnis) {
    // Clears every permission bit. If the directory can still be listed, the capabilities are
    // dropped as well, and the destructor restores them before giving the owner read, write and
    // search access.
    QFile::setPermissions(verzeichnis_, {});
    if (!Wirkt())
        ohne_vorrecht_ = Lese_Vorrecht_Setzen(false);
}

Leseschutz::~Leseschutz() {
    if (ohne_vorrecht_)
        Lese_Vorrecht_Setzen(true);
    QFile::setPermissions(verzeichnis_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool Leseschutz::Wirkt() const {
    std::error_code fehler;
    std::filesystem::directory_iterator(std::filesystem::path(verzeichnis_.toStdU16String()),
                                        fehler);
    return bool(fehler);
}

Fehler_Rekorder::Fehler_Rekorder() {
    // Swaps in an error display that only collects the message text, and keeps the previous
    // display so the destructor can put it back.
    vorher_ =
        Fehlermeldung_Anzeige_Setzen([this](QWidget*, const QString& text) { meldungen_ << text; });
}

Fehler_Rekorder::~Fehler_Rekorder() {
    Fehlermeldung_Anzeige_Setzen(vorher_);
}

void Bild_Speichern(QWidget& fenster, const QString& name) {
    // CTest names the build folder; a test started by hand leaves its pictures in the
    // temporary folder rather than wherever it was started.
    const QString ordner = qEnvironmentVariable("VELMGARD_TEST_OUTPUT", QDir::tempPath());
    QVERIFY(fenster.grab().save(ordner + QLatin1Char('/') + name + QStringLiteral(".png")));
}

bool Caption_Passt(const QWidget& control, const QString& caption) {
    const QFontMetrics metrik(control.font());
    if (qobject_cast<const QPushButton*>(&control)) {
        // A push button must show its caption on one line: the text's advance plus the button
        // margin on both sides must fit the width, and one line's height must fit the height.
        // Other controls may wrap words, so the text is laid out in the control's width with 10000
        // pixels of height to spare, and both measured sides must fit.
        const int rand = control.style()->pixelMetric(QStyle::PM_ButtonMargin);
        return metrik.horizontalAdvance(caption) + 2 * rand <= control.width() &&
               metrik.height() <= control.height();
    }
    const QRect noetig =
        metrik.boundingRect(QRect(0, 0, control.width(), 10000),
                            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption);
    return noetig.width() <= control.width() && noetig.height() <= control.height();
}

void Nebenfenster_Pruefen(const QWidget& fenster, const QWidget& ueber) {
    // A secondary window must be top-level and centred on ueber, have a close box but no minimise
    // or maximise box, carry an icon, delete itself on close, and have a transient parent that is
    // not visible.
    QCOMPARE(fenster.parentWidget(), nullptr);
    QCOMPARE(fenster.geometry().center(), ueber.geometry().center());
    const Qt::WindowFlags flags = fenster.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(!fenster.windowIcon().isNull());
    QVERIFY(fenster.testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(fenster.windowHandle()->transientParent());
    QVERIFY(!fenster.windowHandle()->transientParent()->isVisible());
}
