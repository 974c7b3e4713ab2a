#pragma once

#include <QString>

// What the Tools commands share between their steps and keep between
// commands (the next command overwrites it). Flags are 'Y' or 'N'; they
// start as neither until a flow sets them.
struct ToolFlowState {
    char go_ahead = ' ';
    char hide_toggle = ' ';
    char chooser_ok = ' ';
    char command_letter = ' ';
    QString picked_input_path;
    QString picked_output_path;
    // Fields of the main window that the flows use.
    QString picked_input_name;
    QString picked_output_name;
    QString typed_password;
    QString typed_erase_number;
};
