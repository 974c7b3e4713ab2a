#pragma once

class DocumentDialogs;
class EditorDocument;
class QString;

// File > New, Open, Save and Save As: the document between the editor and
// its file, and the question about unsaved changes that New, Open and closing
// the window ask first.
class DocumentCommands {
public:
    DocumentCommands(EditorDocument& document, DocumentDialogs& dialogs) : document_(document), dialogs_(dialogs) {}

    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();

    // Opens `path` as File > Open opens a chosen file, after the unsaved-changes
    // question (a file named on the command line or dropped on the window).
    void open_file(const QString& path);

    // The unsaved-changes question; true when the command may go on.
    bool may_discard_changes();

private:
    // Loads the chosen file into the editor and names the document after it;
    // a failure goes to the error box and leaves the document as it was.
    void load_file(const QString& path);
    // Writes the document to `path` in the editor's mode; false after a failure (already reported).
    bool write_document(const QString& path);

    EditorDocument& document_;
    DocumentDialogs& dialogs_;
};
