import QtQuick
import QtTest
import Zelmarik.Test

// Every QML file of the program compiles here, offscreen: an import of a module that is not installed (a Debian
// package missing from tools/install-deps.sh) fails, naming the file and the module.
TestCase {
    name: "ProgramQmlFiles"

    function test_everyFileLoads() {
        const files = Fixture.programQmlFiles()
        verify(files.length > 20, "only " + files.length + " QML files found")
        const failures = []
        for (const file of files) {
            const component = Qt.createComponent(file, Component.PreferSynchronous)
            if (component.status !== Component.Ready)
                failures.push(file + ": " + component.errorString())
            component.destroy()
        }
        compare(failures.join("\n"), "")
    }
}
