#pragma once

#include <QString>

namespace archive {

// A folder for the files of one piece of work, made in a parent folder under a name that begins with a prefix,
// and removed with the object. Beside it lies its mark (the folder's name with ".arbeitsordner"), which appears
// locked before the folder is made and goes after the folder is gone: a mark whose lock is free was left by a
// process ended by force. Making a work folder first removes such leftovers of its prefix; a folder without a
// mark of this program (a user's folder of a similar name) is never touched, nor is one whose work still runs.
class WorkFolder
{
public:
    WorkFolder(const QString& parent, const QString& prefix);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    bool isValid() const { return m_lock >= 0; }
    QString path() const { return m_path; }
    QString filePath(const QString& name) const;

    // Removes the work folders of the prefix that a process ended by force left in the parent folder.
    static void removeAbandoned(const QString& parent, const QString& prefix);

private:
    QString m_path;
    int m_lock = -1;
};

} // namespace archive
