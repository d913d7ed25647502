<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
    <context>
        <name>AppRoot</name>
        <message>
            <source>Press back again to exit</source>
            <translation>Pulsa atrás otra vez para salir</translation>
        </message>
    </context>
    <context>
        <name>AppToolBar</name>
        <message>
            <source>Open navigation menu</source>
            <translation>Abrir el menú de navegación</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>Atrás</translation>
        </message>
    </context>
    <context>
        <name>DrawerModel</name>
        <message>
            <source>My Day</source>
            <translation>Mi día</translation>
        </message>
        <message>
            <source>My Task</source>
            <translation>Mis tareas</translation>
        </message>
        <message>
            <source>Progress Tracking</source>
            <translation>Seguimiento de progreso</translation>
        </message>
        <message>
            <source>My Plans</source>
            <translation>Mis planes</translation>
        </message>
        <message>
            <source>Clippings</source>
            <translation>Recortes</translation>
        </message>
        <message>
            <source>Search</source>
            <translation>Buscar</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>Ajustes</translation>
        </message>
    </context>
    <context>
        <name>HomePage</name>
        <message>
            <source>More</source>
            <translation>Más</translation>
        </message>
        <message>
            <source>Logs</source>
            <translation>Registros</translation>
        </message>
    </context>
    <context>
        <name>LogViewerPage</name>
        <message>
            <source>Logs</source>
            <translation>Registros</translation>
        </message>
        <message>
            <source>Refresh</source>
            <translation>Actualizar</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>Limpiar</translation>
        </message>
        <message>
            <source>Filter by key or text</source>
            <translation>Filtrar por clave o texto</translation>
        </message>
        <message>
            <source>No log records</source>
            <translation>No hay registros</translation>
        </message>
    </context>
    <context>
        <name>Main</name>
        <message>
            <source>Zelmarik cannot start</source>
            <translation>Zelmarik no puede iniciarse</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Cerrar</translation>
        </message>
    </context>
    <context>
        <name>NavigationDrawer</name>
        <message>
            <source>Welcome back</source>
            <translation>Bienvenido de nuevo</translation>
        </message>
    </context>
</TS>
