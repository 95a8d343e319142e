// The views module's plugin: registers the module's types and gives every engine that imports
// the module the image providers its views name.
#include <QtQml/qqmlextensionplugin.h>

#include "views/components/SymbolImageProvider.h"

extern void qml_register_types_Velmoran_Views();
Q_GHS_KEEP_REFERENCE(qml_register_types_Velmoran_Views)

class Velmoran_ViewsPlugin : public QQmlEngineExtensionPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlEngineExtensionInterface_iid)

public:
    explicit Velmoran_ViewsPlugin(QObject* parent = nullptr) : QQmlEngineExtensionPlugin(parent) {
        // Keeps the linker from dropping the generated registration of a static module.
        volatile auto registration = &qml_register_types_Velmoran_Views;
        Q_UNUSED(registration)
    }

    void initializeEngine(QQmlEngine* engine, const char* uri) override {
        Q_UNUSED(uri)
        velmoran::installSymbolProvider(*engine);
    }
};

#include "ViewsPlugin.moc"
