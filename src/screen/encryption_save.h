#pragma once

class DocumentDialogs;
class QString;
class ScreenEditor;

// File > Encryption Save and Encryption Save As: the twins of Save and Save
// As that write the editor's text as plain text, so that an encrypted message
// on the screen reaches its file as nothing but its characters. They share
// Save's document name, overwrite question and caption.
class EncryptionSave {
public:
    EncryptionSave(ScreenEditor& editor, DocumentDialogs& dialogs) : editor_(editor), dialogs_(dialogs) {}

    void EncryptionSave1Click();
    void EncryptionSaveAs1Click();

private:
    // Writes the editor's text alone to `path`; false after a failure (already reported).
    bool write_plain_text(const QString& path);

    ScreenEditor& editor_;
    DocumentDialogs& dialogs_;
};
