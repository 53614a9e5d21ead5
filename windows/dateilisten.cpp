/*
 * Converts between Qt path texts and std::filesystem paths, and brings directory texts into one
 * normalised spelling. It also provides three browsing widgets: a drive combo box, a directory
 * tree that shows the chain from the root down, and a file list. Each widget stores and compares
 * only texts passed through Verzeichnis_Text, so findData and the equality check in
 * Verzeichnisliste::Path_Setzen compare like with like. The widgets are not linked to one another
 * here. They report through their Change and Click signals, and the caller chains them.
 */
#include "dateilisten.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QStorageInfo>
#include <QStyle>

#include <algorithm>

// On Windows the wide string keeps every UTF-16 name intact. Elsewhere QFile::encodeName produces
// the bytes in the local file-name encoding.
std::filesystem::path Pfad_Aus_Text(const QString& text) {
#ifdef Q_OS_WIN
    return std::filesystem::path(text.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(text).toStdString());
#endif
}

QString Text_Aus_Pfad(const std::filesystem::path& pfad) {
#ifdef Q_OS_WIN
    return QString::fromStdWString(pfad.wstring());
#else
    // The inverse of Pfad_Aus_Text: decodeName reads the bytes back in the local file-name
    // encoding.
    return QFile::decodeName(QByteArray::fromStdString(pfad.string()));
#endif
}

QString Verzeichnis_Text(const QString& pfad) {
    // A relative text is resolved against the current directory, and cleanPath removes ".", ".."
    // and separators that are doubled or trail. For example, "C:/Spiel/DATA/../DATA/" becomes
    // "C:\Spiel\DATA" on Windows.
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(pfad).absolutePath()));
}

namespace {

QStringList Laufwerke() {
    QStringList laufwerke;
#ifdef Q_OS_WIN
    for (const QFileInfo& laufwerk : QDir::drives())
        laufwerke << Verzeichnis_Text(laufwerk.absoluteFilePath());
#else
    // No drive letters here: the root stands first, then every mounted volume that holds
    // directories (a container also mounts single files, which cannot be browsed).
    laufwerke << Verzeichnis_Text(QDir::rootPath());
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString wurzel = Verzeichnis_Text(volume.rootPath());
        if (volume.isValid() && volume.isReady() && QFileInfo(wurzel).isDir() &&
            !laufwerke.contains(wurzel))
            laufwerke << wurzel;
    }
    // Sorting starts after the first entry, so the root stays at the top. A volume mounted at "/"
    // was already skipped by the contains check.
    std::sort(laufwerke.begin() + 1, laufwerke.end());
#endif
    return laufwerke;
}

QString Anzeige_Name(const QString& wurzel) {
#ifdef Q_OS_WIN
    return wurzel.left(2); // "C:"
#else
    return wurzel;
#endif
}

} // namespace

Laufwerksliste::Laufwerksliste(QWidget* parent) : QComboBox(parent) {
    // The display text and the item data can differ. The data is the full root text, which
    // Laufwerk returns and Laufwerk_Setzen searches for.
    for (const QString& wurzel : Laufwerke())
        addItem(Anzeige_Name(wurzel), wurzel);
    // The signal is connected only after filling, so adding the first item (index -1 becomes 0)
    // reports nothing. A later setCurrentIndex by the program does report.
    connect(this, &QComboBox::currentIndexChanged, this, &Laufwerksliste::Change);
}

QString Laufwerksliste::Laufwerk() const {
    return currentData().toString();
}

void Laufwerksliste::Laufwerk_Setzen(const QString& verzeichnis) {
    // A directory on a volume that is missing from the list, such as one mounted later, adds its
    // root as a new entry, so there is always an index to choose.
    const QString wurzel = Verzeichnis_Text(QStorageInfo(verzeichnis).rootPath());
    int index = findData(wurzel);
    if (index < 0) {
        addItem(Anzeige_Name(wurzel), wurzel);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

Verzeichnisliste::Verzeichnisliste(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setIndentation(10);
    // The item text is only a name, while UserRole holds the full normalised path that is opened.
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* eintrag) {
        Path_Setzen(eintrag->data(0, Qt::UserRole).toString());
    });
}

void Verzeichnisliste::Path_Setzen(const QString& verzeichnis) {
    const QString neu = Verzeichnis_Text(verzeichnis);
    // An unchanged path neither refills the tree nor emits Change. A double click on the open
    // directory therefore does nothing, and a Change handler that sets the same path again cannot
    // loop.
    if (neu == pfad_)
        return;
    pfad_ = neu;
    Fuellen();
    emit Change();
}

void Verzeichnisliste::Fuellen() {
    clear();
    QStringList kette; // from the drive's root down to the open directory
    // Walks upwards and puts each level in front. For example, "C:\Spiel\DATA" gives "C:\",
    // "C:\Spiel", "C:\Spiel\DATA". If cdUp fails, the walk stops early and the chain starts below
    // the root.
    for (QDir dir(pfad_);;) {
        kette.prepend(Verzeichnis_Text(dir.absolutePath()));
        if (dir.isRoot() || !dir.cdUp())
            break;
    }

    const QIcon offen = style()->standardIcon(QStyle::SP_DirOpenIcon);
    QTreeWidgetItem* eltern = nullptr;
    for (const QString& pfad : kette) {
        // Only the first entry shows its full text. Each later entry shows its last component and
        // becomes the child of the one before, so the chain nests one level deeper each time.
        const QString name = eltern ? QFileInfo(pfad).fileName() : pfad;
        auto* eintrag =
            eltern ? new QTreeWidgetItem(eltern, {name}) : new QTreeWidgetItem(this, {name});
        eintrag->setIcon(0, offen);
        eintrag->setData(0, Qt::UserRole, pfad);
        eltern = eintrag;
    }

    const QIcon zu = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QDir offenes(pfad_);
    for (const QString& name :
         offenes.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        // The subdirectories become children of the open directory, the last entry in the chain,
        // sorted by name without regard to case.
        auto* eintrag = new QTreeWidgetItem(eltern, {name});
        eintrag->setIcon(0, zu);
        eintrag->setData(0, Qt::UserRole, Verzeichnis_Text(offenes.filePath(name)));
    }
    expandAll();
    // The open directory is marked as the current item.
    setCurrentItem(eltern);
}

Dateiliste::Dateiliste(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* eintrag) {
        // The check skips clicks that leave the item unselected, such as a Ctrl+click that
        // deselects it.
        if (eintrag->isSelected())
            emit Click();
    });
}

void Dateiliste::Path_Setzen(const QString& verzeichnis) {
    // Unlike Verzeichnisliste, this always re-reads the directory, even for the same path. The
    // refill clears the selection and emits no Click.
    pfad_ = Verzeichnis_Text(verzeichnis);
    clear();
    addItems(QDir(pfad_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

QString Dateiliste::Filename() const {
    const auto gewaehlt = selectedItems();
    return gewaehlt.isEmpty() ? QString() : gewaehlt.first()->text();
}

void Dateiliste::keyPressEvent(QKeyEvent* event) {
    // While nothing is selected, the first arrow key selects the file that has the focus
    // mark, as it stands, rather than moving past it.
    const bool pfeil = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (pfeil && selectedItems().isEmpty() && currentItem()) {
        currentItem()->setSelected(true);
        emit Click();
        return;
    }
    // Apart from the first-arrow case, Click is emitted only when the key moved the current item
    // and the new item is selected. Down on the last file leaves the current item unchanged and
    // emits nothing.
    const QListWidgetItem* vorher = currentItem();
    QListWidget::keyPressEvent(event);
    if (currentItem() != vorher && currentItem() && currentItem()->isSelected())
        emit Click();
}
