#pragma once

#include <QString>
#include <QTemporaryDir>

namespace archive {

// A folder for the files of one piece of work, made in a parent folder under a name that begins with a prefix.
// It is removed with the object. While it exists, a lock on the folder tells that its work is running;
// a process ended by force leaves the folder but loses the lock, so removeAbandoned can tell such leftovers
// from the folders of work still running and from everything else in the parent folder.
class WorkFolder
{
public:
    WorkFolder(const QString& parent, const QString& prefix);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    bool isValid() const { return m_lock >= 0; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Removes the work folders of this prefix in the parent folder whose work no longer runs.
    static void removeAbandoned(const QString& parent, const QString& prefix);

private:
    QTemporaryDir m_dir;
    int m_lock = -1;
};

} // namespace archive
