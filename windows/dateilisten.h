#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QTreeWidget>

#include <filesystem>

// The path that the savegame core opens for a path text, exactly as typed or composed.
std::filesystem::path Pfad_Aus_Text(const QString& text);
QString Text_Aus_Pfad(const std::filesystem::path& pfad);

// Directory paths as the lists give them: native separators, a closing separator only at a
// drive's root ("C:\" on Windows, "/" elsewhere).
QString Verzeichnis_Text(const QString& pfad);

// The drives to browse: the drive letters on Windows; elsewhere the file system's root and the
// mounted volumes. Reports each change of the chosen drive, by the user or by the program.
class Laufwerksliste : public QComboBox {
    Q_OBJECT
public:
    explicit Laufwerksliste(QWidget* parent = nullptr);

    // The root directory of the chosen drive.
    QString Laufwerk() const;
    // Chooses the drive that holds the directory.
    void Laufwerk_Setzen(const QString& verzeichnis);

signals:
    void Change();
};

// The open path from the drive's root down to the directory, then its subdirectories.
// A double click on an entry opens it. Reports each change of its path, also one made by
// the program.
class Verzeichnisliste : public QTreeWidget {
    Q_OBJECT
public:
    explicit Verzeichnisliste(QWidget* parent = nullptr);

    QString Path() const { return pfad_; }
    void Path_Setzen(const QString& verzeichnis);

signals:
    void Change();

protected:
    // Every level is always open: no expand marks.
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

private:
    void Fuellen();

    QString pfad_;
};

// The files of one directory, without hidden and system files; one can be selected. Reports
// each selection by a click or by the arrow keys, not one made by the program.
class Dateiliste : public QListWidget {
    Q_OBJECT
public:
    explicit Dateiliste(QWidget* parent = nullptr);

    QString Path() const { return pfad_; }
    void Path_Setzen(const QString& verzeichnis);
    // The selected file's name without its directory, or an empty text.
    QString Filename() const;

signals:
    void Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString pfad_;
};
