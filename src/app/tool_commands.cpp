// The Tools menu's commands run the Tools flows.
#include "app/main_window.h"

#include "tools/tool_flows.h"

// Each Tools menu command forwards to the tool flows object's method of the same name.
void TLogoAppForm::EmailEncypt400000patterns1Click() { tool_flows_->EmailEncypt400000patterns1Click(); }
void TLogoAppForm::MaximumEncypt47million1Click() { tool_flows_->MaximumEncypt47million1Click(); }
void TLogoAppForm::Decrypt1Click() { tool_flows_->Decrypt1Click(); }
void TLogoAppForm::analizeClick() { tool_flows_->analizeClick(); }
void TLogoAppForm::Erase1Click() { tool_flows_->Erase1Click(); }
