#include "app/icons.h"

#include <array>

namespace {

struct ToolbarPicture {
    const char* name;
    const char* theme_name;
};

// Each toolbar picture and the freedesktop icon-naming name of the same action.
constexpr std::array<ToolbarPicture, 13> toolbar_pictures{{
    {"open", "document-open"},
    {"save", "document-save"},
    {"print", "document-print"},
    {"undo", "edit-undo"},
    {"cut", "edit-cut"},
    {"copy", "edit-copy"},
    {"paste", "edit-paste"},
    {"bold", "format-text-bold"},
    {"italic", "format-text-italic"},
    {"underline", "format-text-underline"},
    {"align-left", "format-justify-left"},
    {"align-center", "format-justify-center"},
    {"align-right", "format-justify-right"},
}};

}  // namespace

// Q_INIT_RESOURCE declares the resource's initialiser in the enclosing
// namespace, so it is called from a function of the global namespace. Calling
// it keeps the compiled-in pictures of a static library from being dropped by
// the linker.
static bool register_resources() {
    Q_INIT_RESOURCE(app);
    return true;
}

void init_app_resources() {
    static const bool registered = register_resources();
    (void)registered;
}

QString toolbar_theme_name(const QString& name) {
    for (const auto& picture : toolbar_pictures) {
        if (name == QLatin1String(picture.name)) return QString::fromLatin1(picture.theme_name);
    }
    return {};
}

QString toolbar_icon_path(const QString& name) {
    return QStringLiteral(":/icons/") + name + QStringLiteral(".svg");
}

QIcon toolbar_icon(const QString& name) {
    init_app_resources();
    const QString theme_name = toolbar_theme_name(name);
    if (theme_name.isEmpty()) return {};
    return QIcon::fromTheme(theme_name, QIcon(toolbar_icon_path(name)));
}

QIcon program_icon() {
    init_app_resources();
    return QIcon(QStringLiteral(":/icons/kx-trux.svg"));
}
