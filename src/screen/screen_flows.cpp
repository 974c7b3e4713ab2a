#include "screen/screen_flows.h"

#include "tools/dialog_session.h"
#include "tools/tool_flows.h"

#include "engine/engine.h"
#include "engine/job_driver.h"
#include "engine/job_view.h"
#include "platform/byte_file.h"
#include "platform/file_ops.h"
#include "platform/io_error.h"
#include "platform/qt/secret_text.h"
#include "platform/scratch_folder.h"
#include "platform/wipe.h"

namespace {

// The two scratch files of one command, in a private folder that goes with them.
// Made, they become the picked input and output of the flow's state.
struct ScratchFiles {
    explicit ScratchFiles(ToolFlowState& state) {
        state.picked_input_path = input;
        state.picked_output_path = output;
        state.picked_input_name = screen_text::scratch_input_name;
    }

    kx::ScratchFolder folder;
    QString input = QString::fromStdString(folder.file(screen_text::scratch_input_name.toStdString()));
    QString output = QString::fromStdString(folder.file(screen_text::scratch_output_name.toStdString()));

    // Empties and deletes the output, then the input, reporting failures.
    void dispose() const {
        for (const QString& path : {output, input})
            if (kx::file_exists(path.toStdString())) kx::ScratchFolder::dispose(path.toStdString());
    }
};

JobDialogTexts screen_texts(const QString& title, const QString& counter, const QString& total) {
    return {title, counter, total, QStringLiteral("On Screen")};
}

}  // namespace

template <typename Command>
void ScreenFlows::reporting_errors(Command command) {
    try {
        command();
    } catch (const std::exception& error) {
        // Input/output and document errors carry their texts; nothing else
        // may unwind through Qt's event handling.
        dialogs_.error(QString::fromStdString(error.what()));
    }
}

void ScreenFlows::encrypt(bool compact) {
    const QString title = compact ? QStringLiteral("Compact E-mail encrypt on screen") : QStringLiteral("E-mail encrypt on screen");
    state_.hide_toggle = 'Y';
    state_.go_ahead = 'N';
    dialogs_.ask_password(state_, title, screen_text::on_screen, false);
    kx::TypedTextWiped typed(state_.typed_password);
    if (state_.go_ahead != 'N') {
        if (kx::phrase::too_short(state_.typed_password.size())) {
            dialogs_.warning(tool_text::short_password);
            return;
        }
        if (!valid_erase_number(state_.typed_erase_number)) {
            dialogs_.warning(tool_text::bad_erase_number);
            return;
        }
    }
    if (state_.go_ahead != 'Y') return;
    auto phrase = phrase_bytes(state_.typed_password, dialogs_);
    if (!phrase) return;
    kx::WipedAtEnd keyed(*phrase);

    reporting_errors([&] {
        ScratchFiles scratch(state_);

        // E-mail encrypt carries the formatting inside the message; Compact
        // the bare text. The editor's mode and modified mark change only when
        // the message replaces the text: a refused job leaves the document
        // as it was, to be saved with its formatting or asked about on exit.
        editor_.save_editor(scratch.input, compact ? EditorMode::plain_text : EditorMode::rich_text);
        const EditorMode load_mode = compact ? EditorMode::rich_text : EditorMode::plain_text;

        engine_.request.mode = 'E';
        engine_.request.input_path = scratch.input.toStdString();
        engine_.request.output_path = scratch.output.toStdString();
        engine_.request.phrase = std::move(*phrase);
        kx::WipedAtEnd used(engine_.request.phrase);
        engine_.request.erase_char = state_.typed_erase_number.at(0).toLatin1();
        engine_.request.output_name = state_.picked_output_name.toStdString();
        bool finished = dialogs_.run_job(screen_texts(title, {}, QStringLiteral("total characters on screen")),
                                         [&](kx::JobView& view) { kx::run_job(engine_, view); });

        // A refused job wrote no message: the editor keeps its text.
        if (finished && kx::file_exists(scratch.output.toStdString())) {
            editor_.set_message_font(!compact);
            editor_.set_editor_mode(load_mode);
            editor_.load_editor(scratch.output, load_mode);
            editor_.focus_editor();
            editor_.clear_modified();
        }
        scratch.dispose();
    });
}

// The text on the screen as it stands, without formatting: the message a
// decryption or analysis reads. The editor is in rich-text mode after. The
// modified mark stays: the text itself has not been saved anywhere.
void ScreenFlows::write_screen_text(const QString& path) {
    editor_.save_editor(path, EditorMode::plain_text);
    editor_.set_editor_mode(EditorMode::rich_text);
}

void ScreenFlows::Decrypt2Click() {
    state_.hide_toggle = 'Y';
    state_.command_letter = ' ';
    state_.go_ahead = 'N';
    dialogs_.ask_password(state_, QStringLiteral("E-mail decrypt on Screen"), screen_text::on_screen, true);
    kx::TypedTextWiped typed(state_.typed_password);
    if (state_.go_ahead != 'N' && kx::phrase::too_short(state_.typed_password.size())) {
        dialogs_.warning(screen_text::short_password);
        return;
    }
    if (state_.go_ahead != 'Y') return;
    auto phrase = phrase_bytes(state_.typed_password, dialogs_);
    if (!phrase) return;
    kx::WipedAtEnd keyed(*phrase);

    reporting_errors([&] {
        ScratchFiles scratch(state_);

        write_screen_text(scratch.input);
        kx::ByteReader(scratch.input.toStdString()).close();

        DialogSession front(dialogs_, state_,
                            screen_texts(QStringLiteral("E-mail decrypt on screen"),
                                         QStringLiteral("Decrypting Character"),
                                         QStringLiteral("total characters on screen")),
                            kx::MessageHome::screen, [this] { editor_.file_new(); });
        const kx::SessionOutcome outcome =
            kx::run_message_session(engine_, exam_,
                                    {scratch.input.toStdString(), scratch.output.toStdString(),
                                     state_.picked_output_name.toStdString(), std::move(*phrase),
                                     kx::MessageHome::screen},
                                    front);
        if (outcome.end == kx::SessionEnd::decrypted) {
            editor_.set_message_font(false);
            editor_.load_editor(scratch.output, EditorMode::rich_text);
            editor_.focus_editor();
            editor_.clear_modified();
        }
        // The session's own error first: a failing disposal must not hide it.
        report_failure(outcome, dialogs_);
        scratch.dispose();
    });
}

void ScreenFlows::Analize1Click() {
    reporting_errors([&] {
        ScratchFiles scratch(state_);

        write_screen_text(scratch.input);

        engine_.request.mode = 'A';
        engine_.request.input_path = scratch.input.toStdString();
        engine_.request.output_path = scratch.output.toStdString();
        dialogs_.run_job(screen_texts(QStringLiteral("Analyze on screen"), QStringLiteral("Analyzing Character"),
                                      QStringLiteral("Total characters on screen")),
                         [&](kx::JobView& view) { kx::run_job(engine_, view, &jobs_); });
        scratch.dispose();
    });
}
