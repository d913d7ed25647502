<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
    <context>
        <name>AboutLinkRow</name>
        <message>
            <source>Copy</source>
            <translation>Copiar</translation>
        </message>
    </context>
    <context>
        <name>AboutSection</name>
        <message>
            <source>About</source>
            <translation>Acerca de</translation>
        </message>
        <message>
            <source>Open Source Licenses</source>
            <translation>Licencias de código abierto</translation>
        </message>
        <message>
            <source>View Introduction</source>
            <translation>Ver introducción</translation>
        </message>
    </context>
    <context>
        <name>ActiveFilterBar</name>
        <message>
            <source>Tasks of Plan </source>
            <translation>Tareas del plan </translation>
        </message>
        <message>
            <source>Progress Account</source>
            <translation>Cuenta de progreso</translation>
        </message>
        <message>
            <source>Filter result for </source>
            <translation>Resultado del filtro para </translation>
        </message>
        <message>
            <source>Show Deleted</source>
            <translation>Mostrar eliminados</translation>
        </message>
        <message>
            <source>Show Children</source>
            <translation>Mostrar hijos</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>Limpiar</translation>
        </message>
    </context>
    <context>
        <name>AddSheetHeader</name>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>Add</source>
            <translation>Agregar</translation>
        </message>
    </context>
    <context>
        <name>AppRoot</name>
        <message>
            <source>Press back again to exit</source>
            <translation>Pulsa atrás otra vez para salir</translation>
        </message>
        <message>
            <source>Notifications are not available</source>
            <translation>Las notificaciones no están disponibles</translation>
        </message>
        <message>
            <source>The database file is damaged</source>
            <translation>El archivo de la base de datos está dañado</translation>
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
        <name>AppearanceSection</name>
        <message>
            <source>Appearance</source>
            <translation>Apariencia</translation>
        </message>
        <message>
            <source>Theme Mode</source>
            <translation>Modo de tema</translation>
        </message>
        <message>
            <source>Light</source>
            <translation>Claro</translation>
        </message>
        <message>
            <source>Dark</source>
            <translation>Oscuro</translation>
        </message>
        <message>
            <source>System</source>
            <translation>Sistema</translation>
        </message>
        <message>
            <source>Theme Color</source>
            <translation>Color del tema</translation>
        </message>
        <message>
            <source>Theme color %1</source>
            <translation>Color del tema %1</translation>
        </message>
        <message>
            <source>Timeline Position</source>
            <translation>Posición de la línea de tiempo</translation>
        </message>
        <message>
            <source>Left</source>
            <translation>Izquierda</translation>
        </message>
        <message>
            <source>Right</source>
            <translation>Derecha</translation>
        </message>
        <message>
            <source>None</source>
            <translation>Ninguna</translation>
        </message>
        <message>
            <source>Show free time on timeline</source>
            <translation>Mostrar el tiempo libre en la línea de tiempo</translation>
        </message>
        <message>
            <source>Min free time (min)</source>
            <translation>Tiempo libre mínimo (min)</translation>
        </message>
    </context>
    <context>
        <name>BackgroundImageTile</name>
        <message>
            <source>Dark Mode Background</source>
            <translation>Fondo del modo oscuro</translation>
        </message>
        <message>
            <source>Background Image</source>
            <translation>Imagen de fondo</translation>
        </message>
        <message>
            <source>Used in dark mode, falls back to default if not set</source>
            <translation>Se usa en el modo oscuro; si no se define, se usa el predeterminado</translation>
        </message>
        <message>
            <source>Gallery</source>
            <translation>Galería</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>Limpiar</translation>
        </message>
        <message>
            <source>Pictures</source>
            <translation>Imágenes</translation>
        </message>
    </context>
    <context>
        <name>BottomSheet</name>
        <message>
            <source>Confirm</source>
            <translation>Confirmar</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
    </context>
    <context>
        <name>CategoryGroupHeader</name>
        <message>
            <source>Uncategorized</source>
            <translation>Sin categoría</translation>
        </message>
    </context>
    <context>
        <name>ChipAddDialog</name>
        <message>
            <source>Add</source>
            <translation>Agregar</translation>
        </message>
        <message>
            <source>Search</source>
            <translation>Buscar</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>Confirmar</translation>
        </message>
    </context>
    <context>
        <name>ChipChoiceDialog</name>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Eliminar</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>Copiar</translation>
        </message>
    </context>
    <context>
        <name>ChipListField</name>
        <message>
            <source>Add Tag</source>
            <translation>Agregar Etiqueta</translation>
        </message>
    </context>
    <context>
        <name>ClippingCategoryPage</name>
        <message>
            <source>Uncategorized</source>
            <translation>Sin categoría</translation>
        </message>
        <message>
            <source>Clippings</source>
            <translation>Recortes</translation>
        </message>
        <message>
            <source>Edit Category</source>
            <translation>Editar Categoría</translation>
        </message>
        <message>
            <source>Export to Clipboard</source>
            <translation>Exportar al portapapeles</translation>
        </message>
        <message>
            <source>Fetch title</source>
            <translation>Obtener título</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>Limpiar</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>Atrás</translation>
        </message>
        <message>
            <source>More</source>
            <translation>Más</translation>
        </message>
        <message>
            <source>No clippings here yet.</source>
            <translation>Aún no hay recortes en esta categoría.</translation>
        </message>
        <message>
            <source>New Clipping</source>
            <translation>Nuevo recorte</translation>
        </message>
    </context>
    <context>
        <name>ClippingCatgAddSheet</name>
        <message>
            <source>Add Category</source>
            <translation>Agregar Categoría</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Nombre</translation>
        </message>
        <message>
            <source>Deduplicate</source>
            <translation>Deduplicar</translation>
        </message>
        <message>
            <source>Fetch title</source>
            <translation>Obtener título</translation>
        </message>
    </context>
    <context>
        <name>ClippingCatgChoices</name>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
    </context>
    <context>
        <name>ClippingCatgEditPage</name>
        <message>
            <source>Copy Category</source>
            <translation>Copiar Categoría</translation>
        </message>
        <message>
            <source>Edit Category</source>
            <translation>Editar Categoría</translation>
        </message>
        <message>
            <source>Delete Category</source>
            <translation>Eliminar Categoría</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Nombre</translation>
        </message>
        <message>
            <source>Seq</source>
            <translation>Orden</translation>
        </message>
        <message>
            <source>Auto category rules</source>
            <translation>Reglas de categoría automática</translation>
        </message>
        <message>
            <source>One trigger word per line. New clippings whose content contains any of these are filed into this category automatically.</source>
            <translation>Una palabra clave por línea. Los recortes cuyo contenido contenga alguna de estas se clasificarán automáticamente en esta categoría.</translation>
        </message>
        <message>
            <source>Deduplicate</source>
            <translation>Deduplicar</translation>
        </message>
        <message>
            <source>Reject new clippings whose content already exists.</source>
            <translation>No añadir recortes cuyo contenido ya exista.</translation>
        </message>
        <message>
            <source>Fetch title</source>
            <translation>Obtener título</translation>
        </message>
        <message>
            <source>Fetch the web page title for clippings that contain a link.</source>
            <translation>Obtener el título de la página web de los recortes que contienen un enlace.</translation>
        </message>
    </context>
    <context>
        <name>ClippingCatgEditorPage</name>
        <message>
            <source>Back</source>
            <translation>Atrás</translation>
        </message>
        <message>
            <source>Edit Category</source>
            <translation>Editar Categoría</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
    </context>
    <context>
        <name>ClippingDrafts</name>
        <message>
            <source>Clipping content cannot be empty</source>
            <translation>El contenido del recorte no puede estar vacío</translation>
        </message>
        <message>
            <source>At most %1</source>
            <translation>Como máximo %1</translation>
        </message>
        <message>
            <source>Number</source>
            <translation>Cantidad</translation>
        </message>
    </context>
    <context>
        <name>ClippingEditPage</name>
        <message>
            <source>Edit Clipping</source>
            <translation>Editar recorte</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Eliminar</translation>
        </message>
        <message>
            <source>Content</source>
            <translation>Contenido</translation>
        </message>
        <message>
            <source>Open link</source>
            <translation>Abrir enlace</translation>
        </message>
        <message>
            <source>Category</source>
            <translation>Categoría</translation>
        </message>
        <message>
            <source>Uncategorized</source>
            <translation>Sin categoría</translation>
        </message>
        <message>
            <source>Number</source>
            <translation>Cantidad</translation>
        </message>
        <message>
            <source>Used</source>
            <translation>Usado</translation>
        </message>
        <message>
            <source>Del Forever</source>
            <translation>Eliminar permanentemente</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>Restaurar</translation>
        </message>
    </context>
    <context>
        <name>ClippingImport</name>
        <message>
            <source>Nothing to import.</source>
            <translation>No hay nada que importar.</translation>
        </message>
    </context>
    <context>
        <name>ClippingPageActions</name>
        <message>
            <source>Added %1 clippings</source>
            <translation>Se añadieron %1 recortes</translation>
        </message>
        <message>
            <source>Batch import</source>
            <translation>Importación por lotes</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>Limpiar</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>Confirmar</translation>
        </message>
        <message>
            <source>Copied to clipboard</source>
            <translation>Copiado al portapapeles</translation>
        </message>
        <message>
            <source>Import</source>
            <translation>Importar</translation>
        </message>
        <message>
            <source>Move all clippings in &quot;%1&quot; to deleted? You can still restore them.</source>
            <translation>¿Mover todos los recortes de &quot;%1&quot; a eliminados? Todavía puedes restaurarlos.</translation>
        </message>
        <message>
            <source>One clipping per line</source>
            <translation>Un recorte por línea</translation>
        </message>
        <message>
            <source>Uncategorized</source>
            <translation>Sin categoría</translation>
        </message>
    </context>
    <context>
        <name>ClippingTile</name>
        <message>
            <source>Used</source>
            <translation>Usado</translation>
        </message>
        <message>
            <source>Del Forever</source>
            <translation>Eliminar permanentemente</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>Restaurar</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Eliminar</translation>
        </message>
    </context>
    <context>
        <name>ClippingsPage</name>
        <message>
            <source>Open navigation menu</source>
            <translation>Abrir el menú de navegación</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>Atrás</translation>
        </message>
        <message>
            <source>Clippings</source>
            <translation>Recortes</translation>
        </message>
        <message>
            <source>Add Category</source>
            <translation>Agregar Categoría</translation>
        </message>
        <message>
            <source>Uncategorized</source>
            <translation>Sin categoría</translation>
        </message>
        <message>
            <source>No clippings yet. Create a category first, or add a clipping directly.</source>
            <translation>Aún no hay recortes. Crea una categoría primero o añade un recorte directamente.</translation>
        </message>
        <message>
            <source>New Clipping</source>
            <translation>Nuevo recorte</translation>
        </message>
    </context>
    <context>
        <name>CloudSpaceCleanup</name>
        <message>
            <source>Not connected to sync server</source>
            <translation>No conectado al servidor de sincronización</translation>
        </message>
        <message>
            <source>No deleted data on this device to clean up.</source>
            <translation>No hay datos borrados que limpiar en este dispositivo</translation>
        </message>
        <message>
            <source>Cloud sync space cleanup requested</source>
            <translation>Limpieza de espacio solicitada</translation>
        </message>
        <message>
            <source>Request failed. Check your network and try again.</source>
            <translation>La solicitud falló. Revisa tu conexión e inténtalo de nuevo.</translation>
        </message>
    </context>
    <context>
        <name>ColorPickerDialog</name>
        <message>
            <source>Select color</source>
            <translation>Seleccionar color</translation>
        </message>
        <message>
            <source>No color</source>
            <translation>Sin color</translation>
        </message>
    </context>
    <context>
        <name>ConditionTriggerForm</name>
        <message>
            <source>Condition</source>
            <translation>Condición</translation>
        </message>
        <message>
            <source>Tags</source>
            <translation>Etiquetas</translation>
        </message>
        <message>
            <source>Search</source>
            <translation>Buscar</translation>
        </message>
    </context>
    <context>
        <name>ConfirmDialog</name>
        <message>
            <source>Confirm</source>
            <translation>Confirmar</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
    </context>
    <context>
        <name>CountdownPanel</name>
        <message>
            <source>Resume</source>
            <translation>Reanudar</translation>
        </message>
        <message>
            <source>Continue</source>
            <translation>Continuar</translation>
        </message>
        <message>
            <source>Pause</source>
            <translation>Pausa</translation>
        </message>
        <message>
            <source>Rings at %1</source>
            <translation>Suena a las %1</translation>
        </message>
        <message>
            <source>Will count down from %1</source>
            <translation>Empezará a contar desde %1</translation>
        </message>
        <message>
            <source>Will start counting up from %1</source>
            <translation>Empezará a contar hacia adelante desde %1</translation>
        </message>
        <message>
            <source>Will start counting up</source>
            <translation>Empezará a contar hacia adelante</translation>
        </message>
        <message>
            <source>Switch to count down</source>
            <translation>Cambiar a cuenta regresiva</translation>
        </message>
        <message>
            <source>Switch to count up</source>
            <translation>Cambiar a contar hacia adelante</translation>
        </message>
        <message>
            <source>Start Now</source>
            <translation>Comenzar Ahora</translation>
        </message>
        <message>
            <source>Adjust</source>
            <translation>Ajustar</translation>
        </message>
        <message>
            <source>Stop</source>
            <translation>Finalizar</translation>
        </message>
        <message>
            <source>Complete</source>
            <translation>Completar</translation>
        </message>
        <message>
            <source>Modify Duration</source>
            <translation>Modificar Duración</translation>
        </message>
        <message>
            <source>Continue after countdown</source>
            <translation>Continuar tras la cuenta regresiva</translation>
        </message>
    </context>
    <context>
        <name>DataManagementSection</name>
        <message>
            <source>Data Management</source>
            <translation>Gestión de datos</translation>
        </message>
        <message>
            <source>Auto-delete logs older than (days)</source>
            <translation>Eliminar automáticamente registros de más de (días)</translation>
        </message>
        <message>
            <source>0 means never delete</source>
            <translation>0 significa no eliminar nunca</translation>
        </message>
        <message>
            <source>Auto-delete trashed tasks older than (days)</source>
            <translation>Eliminar automáticamente tareas de la papelera de más de (días)</translation>
        </message>
        <message>
            <source>Full Export</source>
            <translation>Exportar todo</translation>
        </message>
        <message>
            <source>Full Import</source>
            <translation>Importar todo</translation>
        </message>
    </context>
    <context>
        <name>DatePicker</name>
        <message>
            <source>Select Date</source>
            <translation>Seleccionar fecha</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>Aceptar</translation>
        </message>
    </context>
    <context>
        <name>DateRangeDialog</name>
        <message>
            <source>Select Date Range</source>
            <translation>Seleccionar rango de fechas</translation>
        </message>
        <message>
            <source>This Week</source>
            <translation>Esta semana</translation>
        </message>
        <message>
            <source>Last 7 Days</source>
            <translation>Últimos 7 días</translation>
        </message>
        <message>
            <source>This Month</source>
            <translation>Este mes</translation>
        </message>
        <message>
            <source>Last 30 Days</source>
            <translation>Últimos 30 días</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>Confirmar</translation>
        </message>
    </context>
    <context>
        <name>DateTile</name>
        <message>
            <source>Date</source>
            <translation>Fecha</translation>
        </message>
        <message>
            <source>Select Date</source>
            <translation>Seleccionar fecha</translation>
        </message>
    </context>
    <context>
        <name>DayPositionRow</name>
        <message>
            <source>immediately</source>
            <translation>inmediatamente</translation>
        </message>
        <message>
            <source>after</source>
            <translation>después</translation>
        </message>
        <message>
            <source>before</source>
            <translation>antes</translation>
        </message>
        <message>
            <source>Date</source>
            <translation>Fecha</translation>
        </message>
        <message>
            <source>on</source>
            <translation>en</translation>
        </message>
        <message>
            <source>last</source>
            <translation>último</translation>
        </message>
        <message>
            <source>day</source>
            <translation>día</translation>
        </message>
    </context>
    <context>
        <name>DayTaskList</name>
        <message>
            <source>No tasks generated</source>
            <translation>No se generaron tareas</translation>
        </message>
        <message>
            <source>Generate today&apos;s tasks from plans</source>
            <translation>Generar las tareas de hoy a partir de los planes</translation>
        </message>
        <message>
            <source>View planned tasks for this day</source>
            <translation>Ver las tareas planificadas para este día</translation>
        </message>
        <message>
            <source>Next Day</source>
            <translation>Día siguiente</translation>
        </message>
        <message>
            <source>Waiting for the inference server to make today&apos;s plan tasks…</source>
            <translation>Esperando a que el servidor de inferencia cree las tareas planificadas de hoy…</translation>
        </message>
        <message>
            <source>Stop waiting</source>
            <translation>Dejar de esperar</translation>
        </message>
    </context>
    <context>
        <name>DescriptionSection</name>
        <message>
            <source>Description</source>
            <translation>Descripción</translation>
        </message>
        <message>
            <source>Edit</source>
            <translation>Editar</translation>
        </message>
        <message>
            <source>Format</source>
            <translation>Formato</translation>
        </message>
        <message>
            <source>e.g. prefix text {{ content }}</source>
            <translation>p. ej. texto prefijo {{ content }}</translation>
        </message>
        <message>
            <source>Collapse</source>
            <translation>Colapsar</translation>
        </message>
        <message>
            <source>Expand</source>
            <translation>Expandir</translation>
        </message>
        <message>
            <source>Enter description</source>
            <translation>Ingresar descripción</translation>
        </message>
        <message>
            <source>Current</source>
            <translation>Actual</translation>
        </message>
    </context>
    <context>
        <name>DetailsSection</name>
        <message>
            <source>More</source>
            <translation>Más</translation>
        </message>
        <message>
            <source>Enable Sync</source>
            <translation>Activar sincronización</translation>
        </message>
        <message>
            <source>Last Modified By</source>
            <translation>Última modificación por</translation>
        </message>
        <message>
            <source>Local</source>
            <translation>Local</translation>
        </message>
        <message>
            <source>Version</source>
            <translation>Versión</translation>
        </message>
        <message>
            <source>Sync Status</source>
            <translation>Estado de sincronización</translation>
        </message>
        <message>
            <source>Active</source>
            <translation>Activo</translation>
        </message>
        <message>
            <source>Update At</source>
            <translation>Actualizado el</translation>
        </message>
        <message>
            <source>Create At</source>
            <translation>Creado el</translation>
        </message>
        <message>
            <source>Plan Pack</source>
            <translation>Paquete de planes</translation>
        </message>
    </context>
    <context>
        <name>DrawerModel</name>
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
        <message>
            <source>Plan Packs</source>
            <translation>Paquetes de planes</translation>
        </message>
    </context>
    <context>
        <name>DurationFieldsSheet</name>
        <message>
            <source>Adjust Total Completed</source>
            <translation>Ajustar completado total</translation>
        </message>
        <message>
            <source>Hour</source>
            <translation>Hora</translation>
        </message>
        <message>
            <source>Minute</source>
            <translation>Minuto</translation>
        </message>
        <message>
            <source>Second</source>
            <translation>Segundo</translation>
        </message>
        <message>
            <source>This duration is too long</source>
            <translation>Esta duración es demasiado larga</translation>
        </message>
    </context>
    <context>
        <name>DurationPickerSheet</name>
        <message>
            <source>h</source>
            <comment>hours unit of the duration wheel</comment>
            <translation>h</translation>
        </message>
    </context>
    <context>
        <name>DurationTile</name>
        <message>
            <source>Duration</source>
            <translation>Duración</translation>
        </message>
    </context>
    <context>
        <name>EntityEditorFrame</name>
        <message>
            <source>Copy</source>
            <translation>Copiar</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>Atrás</translation>
        </message>
        <message>
            <source>Resolve Conflict</source>
            <translation>Resolver conflicto</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>Save</source>
            <translation>Guardar</translation>
        </message>
        <message>
            <source>More</source>
            <translation>Más</translation>
        </message>
        <message>
            <source>Del Forever</source>
            <translation>Eliminar permanentemente</translation>
        </message>
        <message>
            <source>Has been deleted.</source>
            <translation>Ha sido eliminado.</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>Restaurar</translation>
        </message>
    </context>
    <context>
        <name>ExportDelivery</name>
        <message>
            <source>Copied to clipboard</source>
            <translation>Copiado al portapapeles</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Export saved to file</source>
            <translation>Exportación guardada en archivo</translation>
        </message>
        <message>
            <source>File: %1</source>
            <translation>Archivo: %1</translation>
        </message>
    </context>
    <context>
        <name>FileChooserDialog</name>
        <message>
            <source>Back</source>
            <translation>Atrás</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>Abrir archivo</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>Abrir</translation>
        </message>
        <message>
            <source>Up</source>
            <translation>Subir</translation>
        </message>
        <message>
            <source>Home folder</source>
            <translation>Carpeta personal</translation>
        </message>
        <message>
            <source>Shows %1</source>
            <translation>Muestra %1</translation>
        </message>
        <message>
            <source>No folders or matching files here</source>
            <translation>Aquí no hay carpetas ni archivos que coincidan</translation>
        </message>
    </context>
    <context>
        <name>FilterPanel</name>
        <message>
            <source>Keyword...</source>
            <translation>Palabra clave...</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>Limpiar</translation>
        </message>
        <message>
            <source>Show Deleted</source>
            <translation>Mostrar eliminados</translation>
        </message>
        <message>
            <source>Show Children</source>
            <translation>Mostrar hijos</translation>
        </message>
        <message>
            <source>Show Hidden</source>
            <translation>Mostrar ocultos</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>Confirmar</translation>
        </message>
    </context>
    <context>
        <name>FloatAmountSheet</name>
        <message>
            <source>Custom Float</source>
            <translation>Flotante personalizado</translation>
        </message>
        <message>
            <source>Adjust Total Completed</source>
            <translation>Ajustar completado total</translation>
        </message>
    </context>
    <context>
        <name>FromDayField</name>
        <message>
            <source>From Day</source>
            <translation>Desde día</translation>
        </message>
        <message>
            <source>Unspecified</source>
            <translation>Sin especificar</translation>
        </message>
    </context>
    <context>
        <name>FullDataImport</name>
        <message>
            <source>Import failed</source>
            <translation>Error al importar</translation>
        </message>
        <message>
            <source>Invalid JSON format</source>
            <translation>Formato JSON no válido</translation>
        </message>
        <message>
            <source>1 task</source>
            <translation>1 tarea</translation>
        </message>
        <message>
            <source>%1 tasks</source>
            <translation>%1 tareas</translation>
        </message>
        <message>
            <source>1 plan</source>
            <translation>1 plan</translation>
        </message>
        <message>
            <source>%1 plans</source>
            <translation>%1 planes</translation>
        </message>
        <message>
            <source>1 plan category</source>
            <translation>1 categoría de planes</translation>
        </message>
        <message>
            <source>%1 plan categories</source>
            <translation>%1 categorías de planes</translation>
        </message>
        <message>
            <source>1 plan pack</source>
            <translation>1 paquete de planes</translation>
        </message>
        <message>
            <source>%1 plan packs</source>
            <translation>%1 paquetes de planes</translation>
        </message>
        <message>
            <source>1 progress account</source>
            <translation>1 cuenta de progreso</translation>
        </message>
        <message>
            <source>%1 progress accounts</source>
            <translation>%1 cuentas de progreso</translation>
        </message>
        <message>
            <source>1 progress change</source>
            <translation>1 cambio de progreso</translation>
        </message>
        <message>
            <source>%1 progress changes</source>
            <translation>%1 cambios de progreso</translation>
        </message>
        <message>
            <source>1 clipping</source>
            <translation>1 recorte</translation>
        </message>
        <message>
            <source>%1 clippings</source>
            <translation>%1 recortes</translation>
        </message>
        <message>
            <source>1 clipping category</source>
            <translation>1 categoría de recortes</translation>
        </message>
        <message>
            <source>%1 clipping categories</source>
            <translation>%1 categorías de recortes</translation>
        </message>
        <message>
            <source>Nothing was imported</source>
            <translation>No se importó nada</translation>
        </message>
        <message>
            <source>Imported %1</source>
            <translation>Importado: %1</translation>
        </message>
        <message>
            <source>, </source>
            <comment>between the counts of an import</comment>
            <translation>, </translation>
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
        <name>ImageCreditRow</name>
        <message>
            <source>Copy</source>
            <translation>Copiar</translation>
        </message>
    </context>
    <context>
        <name>ImageUrlField</name>
        <message>
            <source>Image URL</source>
            <translation>URL de la imagen</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>Confirmar</translation>
        </message>
    </context>
    <context>
        <name>ImportMultiplePage</name>
        <message>
            <source>Back</source>
            <translation>Atrás</translation>
        </message>
        <message>
            <source>From File</source>
            <translation>Desde archivo</translation>
        </message>
    </context>
    <context>
        <name>IntAmountSheet</name>
        <message>
            <source>Adjust Total Completed</source>
            <translation>Ajustar completado total</translation>
        </message>
        <message>
            <source>This number is too large</source>
            <translation>Este número es demasiado grande</translation>
        </message>
    </context>
    <context>
        <name>IntroScreen</name>
        <message>
            <source>Plans Generate Tasks</source>
            <translation>Los planes generan tareas</translation>
        </message>
        <message>
            <source>Check in to complete, never miss a thing</source>
            <translation>Marca para completar, no te pierdas nada</translation>
        </message>
        <message>
            <source>Task — a one-time to-do item</source>
            <translation>Tarea — un pendiente de una sola vez</translation>
        </message>
        <message>
            <source>Plan — a rule system that continuously generates tasks</source>
            <translation>Plan — un sistema de reglas que genera tareas continuamente</translation>
        </message>
        <message>
            <source>Timeline turns red — spot today&apos;s task conflicts at a glance</source>
            <translation>La línea de tiempo se vuelve roja — detecta de un vistazo los conflictos de hoy</translation>
        </message>
        <message>
            <source>Overlap: multiple tasks at the same time</source>
            <translation>Solapamiento: varias tareas a la misma hora</translation>
        </message>
        <message>
            <source>Crossing: a later task starts before an earlier one</source>
            <translation>Cruce: una tarea posterior empieza antes que una anterior</translation>
        </message>
        <message>
            <source>Flexible &amp; Powerful Plans</source>
            <translation>Planes flexibles y potentes</translation>
        </message>
        <message>
            <source>Whether simple habits or complex long-term arrangements, set once and run automatically.</source>
            <translation>Desde hábitos sencillos hasta planes complejos a largo plazo: configúralos una vez y funcionan solos.</translation>
        </message>
        <message>
            <source>Basic Rules</source>
            <translation>Reglas básicas</translation>
        </message>
        <message>
            <source>Every day / every N days</source>
            <translation>Cada día / cada N días</translation>
        </message>
        <message>
            <source>Specific days of the week (e.g., Mon, Fri)</source>
            <translation>Días concretos de la semana (p. ej., lun, vie)</translation>
        </message>
        <message>
            <source>Fixed dates monthly / yearly</source>
            <translation>Fechas fijas cada mes / cada año</translation>
        </message>
        <message>
            <source>Advanced Rules</source>
            <translation>Reglas avanzadas</translation>
        </message>
        <message>
            <source>Last Saturday of every month</source>
            <translation>Último sábado de cada mes</translation>
        </message>
        <message>
            <source>Second Monday of every two months</source>
            <translation>Segundo lunes cada dos meses</translation>
        </message>
        <message>
            <source>The Nth-to-last day of the year</source>
            <translation>El enésimo día antes del fin de año</translation>
        </message>
        <message>
            <source>Exclude specific dates</source>
            <translation>Excluir fechas concretas</translation>
        </message>
        <message>
            <source>Further Automation</source>
            <translation>Más automatización</translation>
        </message>
        <message>
            <source>Link with other plans (e.g., trigger 3 days before another plan)</source>
            <translation>Enlazar con otros planes (p. ej., 3 días antes de otro plan)</translation>
        </message>
        <message>
            <source>Combine multiple cycles (match any / match all)</source>
            <translation>Combinar varios ciclos (cualquiera / todos)</translation>
        </message>
        <message>
            <source>Auto-delay (e.g., postpone to next workday)</source>
            <translation>Aplazamiento automático (p. ej., al siguiente día laborable)</translation>
        </message>
        <message>
            <source>Auto enable / disable / delete</source>
            <translation>Activar / desactivar / eliminar automáticamente</translation>
        </message>
        <message>
            <source>Ideal for study, fitness, bills, release workflows, long-term projects, and more.</source>
            <translation>Ideal para estudio, ejercicio, facturas, procesos de publicación, proyectos largos y más.</translation>
        </message>
        <message>
            <source>Cumulative Progress</source>
            <translation>Progreso acumulado</translation>
        </message>
        <message>
            <source>Focus on long-term accumulation, not the pressure of daily &quot;must complete&quot;.</source>
            <translation>Céntrate en la acumulación a largo plazo, no en la presión diaria de &quot;tener que completar&quot;.</translation>
        </message>
        <message>
            <source>Goal: Read 30 minutes daily</source>
            <translation>Meta: leer 30 minutos al día</translation>
        </message>
        <message>
            <source>Today: Completed 20 minutes</source>
            <translation>Hoy: 20 minutos completados</translation>
        </message>
        <message>
            <source>No failure — progress accumulates automatically</source>
            <translation>Sin fracasos — el progreso se acumula solo</translation>
        </message>
        <message>
            <source>Catch up later and stay on track overall.</source>
            <translation>Ponte al día más tarde y mantén el rumbo en conjunto.</translation>
        </message>
        <message>
            <source>Track by time spent or count.</source>
            <translation>Registra por tiempo dedicado o por número de veces.</translation>
        </message>
        <message>
            <source>Multi-Device Sync</source>
            <translation>Sincronización entre dispositivos</translation>
        </message>
        <message>
            <source>Privacy first. Local first.</source>
            <translation>Privacidad primero. Local primero.</translation>
        </message>
        <message>
            <source>End-to-end encryption available: with a key set, the server cannot read your data.</source>
            <translation>Cifrado de extremo a extremo disponible: con una clave configurada, el servidor no puede leer tus datos.</translation>
        </message>
        <message>
            <source>Work offline anytime. Changes sync automatically across your devices when you&apos;re back online.</source>
            <translation>Trabaja sin conexión cuando quieras. Los cambios se sincronizan solos entre tus dispositivos al volver a conectarte.</translation>
        </message>
        <message>
            <source>Import Sample Data?</source>
            <translation>¿Importar datos de ejemplo?</translation>
        </message>
        <message>
            <source>Import a set of built-in plans and progress examples to quickly experience the core features of Zelmarik.</source>
            <translation>Importa un conjunto de planes y ejemplos de progreso incluidos para conocer rápidamente las funciones principales de Zelmarik.</translation>
        </message>
        <message>
            <source>Examples include:</source>
            <translation>Los ejemplos incluyen:</translation>
        </message>
        <message>
            <source>Recurring plans</source>
            <translation>Planes recurrentes</translation>
        </message>
        <message>
            <source>Parent-child tasks</source>
            <translation>Tareas padre e hija</translation>
        </message>
        <message>
            <source>Progress tracking</source>
            <translation>Seguimiento del progreso</translation>
        </message>
        <message>
            <source>You can modify or delete these at any time.</source>
            <translation>Puedes modificarlos o eliminarlos cuando quieras.</translation>
        </message>
        <message>
            <source>Import Samples</source>
            <translation>Importar ejemplos</translation>
        </message>
        <message>
            <source>Start Blank</source>
            <translation>Empezar en blanco</translation>
        </message>
        <message>
            <source>Skip</source>
            <translation>Omitir</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>Atrás</translation>
        </message>
        <message>
            <source>Page </source>
            <translation>Página </translation>
        </message>
        <message>
            <source> of </source>
            <translation> de </translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Siguiente</translation>
        </message>
    </context>
    <context>
        <name>JournalActions</name>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>No tasks to export</source>
            <translation>No hay tareas para exportar</translation>
        </message>
        <message>
            <source>Tasks copied to clipboard</source>
            <translation>Tareas copiadas al portapapeles</translation>
        </message>
    </context>
    <context>
        <name>JournalPage</name>
        <message>
            <source>Back</source>
            <translation>Atrás</translation>
        </message>
        <message>
            <source>Journal</source>
            <translation>Diario</translation>
        </message>
        <message>
            <source>Export Journal</source>
            <translation>Exportar Diario</translation>
        </message>
        <message>
            <source>Select Date</source>
            <translation>Seleccionar fecha</translation>
        </message>
        <message>
            <source>Today</source>
            <translation>Hoy</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
    </context>
    <context>
        <name>JournalRow</name>
        <message>
            <source>Reached the beginning</source>
            <translation>Inicio alcanzado</translation>
        </message>
        <message>
            <source>Reached the end</source>
            <translation>Fin alcanzado</translation>
        </message>
        <message>
            <source>No tasks</source>
            <translation>Sin tareas</translation>
        </message>
        <message>
            <source>No tasks for today</source>
            <translation>No hay tareas para hoy</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Go to this day</source>
            <translation>Ir a este día</translation>
        </message>
    </context>
    <context>
        <name>LanguageChipSelector</name>
        <message>
            <source>Show fewer languages</source>
            <translation>Mostrar menos idiomas</translation>
        </message>
        <message>
            <source>Show all languages</source>
            <translation>Mostrar todos los idiomas</translation>
        </message>
    </context>
    <context>
        <name>LanguageNames</name>
        <message>
            <source>Follow System</source>
            <translation>Seguir el sistema</translation>
        </message>
    </context>
    <context>
        <name>LanguageRegionSection</name>
        <message>
            <source>Language &amp; Region</source>
            <translation>Idioma y región</translation>
        </message>
        <message>
            <source>Language</source>
            <translation>Idioma</translation>
        </message>
        <message>
            <source>Timezone</source>
            <translation>Zona horaria</translation>
        </message>
        <message>
            <source>None</source>
            <translation>Ninguna</translation>
        </message>
        <message>
            <source>Latitude</source>
            <translation>Latitud</translation>
        </message>
        <message>
            <source>Longitude</source>
            <translation>Longitud</translation>
        </message>
        <message>
            <source>Day Start Time</source>
            <translation>Hora de inicio del día</translation>
        </message>
    </context>
    <context>
        <name>LicensesPage</name>
        <message>
            <source>Back</source>
            <translation>Atrás</translation>
        </message>
        <message>
            <source>Open Source Licenses</source>
            <translation>Licencias de código abierto</translation>
        </message>
        <message>
            <source>Image Sources</source>
            <translation>Fuentes de las imágenes</translation>
        </message>
    </context>
    <context>
        <name>LimitedDurationSheet</name>
        <message>
            <source>Cannot exceed %1</source>
            <translation>No puede superar %1</translation>
        </message>
    </context>
    <context>
        <name>LocalInferServer</name>
        <message>
            <source>The inference server could not be started: %1 was not found. Install Zelmarik again to bring it back.</source>
            <translation>No se pudo iniciar el servidor de inferencia: no se encontró %1. Vuelve a instalar Zelmarik para recuperarlo.</translation>
        </message>
        <message>
            <source>The inference server could not be started: another program is using %1. Close that program and try again.</source>
            <translation>No se pudo iniciar el servidor de inferencia: otro programa está usando %1. Cierra ese programa e inténtalo de nuevo.</translation>
        </message>
        <message>
            <source>The inference server was started but did not answer within %1 seconds. Try again; its log is in %2.</source>
            <translation>El servidor de inferencia se inició, pero no respondió en %1 segundos. Inténtalo de nuevo; su registro está en %2.</translation>
        </message>
        <message>
            <source>The inference server stopped as soon as it started (exit status %1). Its log is in %2.</source>
            <translation>El servidor de inferencia se detuvo nada más iniciarse (estado de salida %1). Su registro está en %2.</translation>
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
        <name>MasterKeyField</name>
        <message>
            <source>Enter a key or tap Generate</source>
            <translation>Ingrese una clave o pulse Generar</translation>
        </message>
        <message>
            <source>Invalid key format</source>
            <translation>Formato de clave no válido</translation>
        </message>
        <message>
            <source>Key must be 32 bytes</source>
            <translation>La clave debe tener 32 bytes</translation>
        </message>
    </context>
    <context>
        <name>MyTaskPage</name>
        <message>
            <source>Select Date</source>
            <translation>Seleccionar fecha</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>Aceptar</translation>
        </message>
        <message>
            <source>New Task</source>
            <translation>Nueva Tarea</translation>
        </message>
        <message>
            <source>Import Tasks</source>
            <translation>Importar tareas</translation>
        </message>
        <message>
            <source>Import</source>
            <translation>Importar</translation>
        </message>
        <message>
            <source>Open navigation menu</source>
            <translation>Abrir el menú de navegación</translation>
        </message>
        <message>
            <source>Unscheduled Tasks</source>
            <translation>Tareas sin programar</translation>
        </message>
        <message>
            <source>Filter</source>
            <translation>Filtrar</translation>
        </message>
        <message>
            <source>More</source>
            <translation>Más</translation>
        </message>
        <message>
            <source>Import tasks</source>
            <translation>Importar tareas</translation>
        </message>
        <message>
            <source>Today&apos;s Summary</source>
            <translation>Resumen de hoy</translation>
        </message>
        <message>
            <source>Multi-Select</source>
            <translation>Selección múltiple</translation>
        </message>
        <message>
            <source>Clear virtual tasks</source>
            <translation>Borrar tareas virtuales</translation>
        </message>
        <message>
            <source>Journal</source>
            <translation>Diario</translation>
        </message>
        <message>
            <source>Add a Task</source>
            <translation>Agregar una Tarea</translation>
        </message>
        <message>
            <source>Yesterday</source>
            <translation>Ayer</translation>
        </message>
        <message>
            <source>Today</source>
            <translation>Hoy</translation>
        </message>
        <message>
            <source>Tomorrow</source>
            <translation>Mañana</translation>
        </message>
        <message>
            <source>Select other date</source>
            <translation>Seleccionar otra fecha</translation>
        </message>
        <message>
            <source>Paste task JSON or one task per line</source>
            <translation>Pega el JSON de las tareas o una tarea por línea</translation>
        </message>
    </context>
    <context>
        <name>NavigationDrawer</name>
        <message>
            <source>Welcome back</source>
            <translation>Bienvenido de nuevo</translation>
        </message>
    </context>
    <context>
        <name>NewClippingDialog</name>
        <message>
            <source>Add</source>
            <translation>Agregar</translation>
        </message>
        <message>
            <source>Batch import</source>
            <translation>Importación por lotes</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>Category</source>
            <translation>Categoría</translation>
        </message>
        <message>
            <source>Content</source>
            <translation>Contenido</translation>
        </message>
        <message>
            <source>New Clipping</source>
            <translation>Nuevo recorte</translation>
        </message>
        <message>
            <source>Number</source>
            <translation>Cantidad</translation>
        </message>
        <message>
            <source>Uncategorized</source>
            <translation>Sin categoría</translation>
        </message>
    </context>
    <context>
        <name>NewItemSheet</name>
        <message>
            <source>What needs to be done?</source>
            <translation>¿Qué hay que hacer?</translation>
        </message>
        <message>
            <source>Progress Account</source>
            <translation>Cuenta de progreso</translation>
        </message>
        <message>
            <source>None</source>
            <translation>Ninguno</translation>
        </message>
        <message>
            <source>Category</source>
            <translation>Categoría</translation>
        </message>
        <message>
            <source>Uncategorized</source>
            <translation>Sin categoría</translation>
        </message>
    </context>
    <context>
        <name>NewPlanPackDialog</name>
        <message>
            <source>New Plan Pack</source>
            <translation>Nuevo paquete de planes</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Nombre</translation>
        </message>
    </context>
    <context>
        <name>OrderRelationForm</name>
        <message>
            <source>Start Time</source>
            <translation>Hora de inicio</translation>
        </message>
        <message>
            <source>after</source>
            <translation>después</translation>
        </message>
        <message>
            <source>before</source>
            <translation>antes</translation>
        </message>
        <message>
            <source>tags</source>
            <translation>etiqueta</translation>
        </message>
        <message>
            <source>Search</source>
            <translation>Buscar</translation>
        </message>
        <message>
            <source>Tag cannot be empty</source>
            <translation>La etiqueta no puede estar vacía</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>Confirmar</translation>
        </message>
    </context>
    <context>
        <name>OssPackagePage</name>
        <message>
            <source>Back</source>
            <translation>Atrás</translation>
        </message>
        <message>
            <source>Version</source>
            <translation>Versión</translation>
        </message>
        <message>
            <source>Homepage</source>
            <translation>Página principal</translation>
        </message>
        <message>
            <source>Repository</source>
            <translation>Repositorio</translation>
        </message>
    </context>
    <context>
        <name>PackOriginTile</name>
        <message>
            <source>Plan Packs</source>
            <translation>Paquetes de planes</translation>
        </message>
    </context>
    <context>
        <name>PageTitle</name>
        <message>
            <source>My Day</source>
            <translation>Mi Día</translation>
        </message>
        <message>
            <source>My Task</source>
            <translation>Mi Tarea</translation>
        </message>
    </context>
    <context>
        <name>ParentPlanTile</name>
        <message>
            <source>Parent Plan</source>
            <translation>Plan padre</translation>
        </message>
    </context>
    <context>
        <name>ParentTaskTile</name>
        <message>
            <source>Parent Task</source>
            <translation>Tarea padre</translation>
        </message>
    </context>
    <context>
        <name>ParentTile</name>
        <message>
            <source>None</source>
            <translation>Ninguno</translation>
        </message>
    </context>
    <context>
        <name>PlanCard</name>
        <message>
            <source>Delete</source>
            <translation>Eliminar</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>Copiar</translation>
        </message>
        <message>
            <source>Del Forever</source>
            <translation>Eliminar permanentemente</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>Restaurar</translation>
        </message>
        <message>
            <source>Sub Tasks</source>
            <translation>Subtareas</translation>
        </message>
    </context>
    <context>
        <name>PlanCategoryEditorPage</name>
        <message>
            <source>Back</source>
            <translation>Atrás</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
    </context>
    <context>
        <name>PlanCatgAddSheet</name>
        <message>
            <source>Add Category</source>
            <translation>Agregar Categoría</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Nombre</translation>
        </message>
        <message>
            <source>Plan Packs</source>
            <translation>Paquetes de planes</translation>
        </message>
    </context>
    <context>
        <name>PlanPackTile</name>
        <message>
            <source>Idempotent</source>
            <translation>Idempotente</translation>
        </message>
        <message>
            <source>Not idempotent</source>
            <translation>No idempotente</translation>
        </message>
    </context>
    <context>
        <name>PlanPacksPage</name>
        <message>
            <source>New Plan Pack</source>
            <translation>Nuevo paquete de planes</translation>
        </message>
        <message>
            <source>Open navigation menu</source>
            <translation>Abrir el menú de navegación</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>Atrás</translation>
        </message>
        <message>
            <source>Plan Packs</source>
            <translation>Paquetes de planes</translation>
        </message>
        <message>
            <source>More</source>
            <translation>Más</translation>
        </message>
        <message>
            <source>No plan packs yet. Use the top-right menu to create one.</source>
            <translation>Aún no hay paquetes de planes. Usa el menú superior derecho para crear uno.</translation>
        </message>
    </context>
    <context>
        <name>PlanControlsSection</name>
        <message>
            <source>Plan Controls</source>
            <translation>Controles del plan</translation>
        </message>
        <message>
            <source>Disabled</source>
            <translation>Desactivado</translation>
        </message>
        <message>
            <source>Enabled</source>
            <translation>Activado</translation>
        </message>
        <message>
            <source>Plan will not execute</source>
            <translation>El plan no se ejecutará</translation>
        </message>
        <message>
            <source>Max Count</source>
            <translation>Cantidad máxima</translation>
        </message>
        <message>
            <source>No limit</source>
            <translation>Sin límite</translation>
        </message>
        <message>
            <source>Sleep</source>
            <translation>Pausa</translation>
        </message>
        <message>
            <source>No sleep</source>
            <translation>Sin pausa</translation>
        </message>
        <message>
            <source>Delay If</source>
            <translation>Retrasar si</translation>
        </message>
        <message>
            <source>Start If</source>
            <translation>Iniciar si</translation>
        </message>
        <message>
            <source>Stop If</source>
            <translation>Detener si</translation>
        </message>
        <message>
            <source>Delete If</source>
            <translation>Eliminar si</translation>
        </message>
    </context>
    <context>
        <name>ProgressAccountPage</name>
        <message>
            <source>Progress</source>
            <translation>Progreso</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Eliminar</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>Copiar</translation>
        </message>
        <message>
            <source>Switch Mode</source>
            <translation>Cambiar modo</translation>
        </message>
        <message>
            <source>Switch Direction</source>
            <translation>Cambiar dirección</translation>
        </message>
        <message>
            <source>Adjust Total Completed</source>
            <translation>Ajustar completado total</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Nombre</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Descripción</translation>
        </message>
        <message>
            <source>Balance Transfer</source>
            <translation>Transferir saldo</translation>
        </message>
    </context>
    <context>
        <name>ReasonButton</name>
        <message>
            <source>Planned</source>
            <translation>Planificado</translation>
        </message>
        <message>
            <source>Proposed</source>
            <translation>Propuesto</translation>
        </message>
    </context>
    <context>
        <name>RelationshipSection</name>
        <message>
            <source>New Plan</source>
            <translation>Nuevo Plan</translation>
        </message>
        <message>
            <source>New Task</source>
            <translation>Nueva Tarea</translation>
        </message>
        <message>
            <source>Relationship</source>
            <translation>Relación</translation>
        </message>
        <message>
            <source>Plan</source>
            <translation>Plan</translation>
        </message>
        <message>
            <source>No corresponding plan, you can create one based on this task</source>
            <translation>No hay un plan correspondiente, puedes crear uno basado en esta tarea</translation>
        </message>
        <message>
            <source>View Related Tasks</source>
            <translation>Ver tareas relacionadas</translation>
        </message>
        <message>
            <source>Progress Account</source>
            <translation>Cuenta de progreso</translation>
        </message>
        <message>
            <source>None</source>
            <translation>Ninguno</translation>
        </message>
        <message>
            <source>Sub Plans</source>
            <translation>Subplanes</translation>
        </message>
        <message>
            <source>Sub Tasks</source>
            <translation>Subtareas</translation>
        </message>
    </context>
    <context>
        <name>ReminderSwitch</name>
        <message>
            <source>Reminder</source>
            <translation>Recordatorio</translation>
        </message>
    </context>
    <context>
        <name>SearchPage</name>
        <message>
            <source>Search</source>
            <translation>Buscar</translation>
        </message>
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
        <name>SearchResultsList</name>
        <message>
            <source>No results</source>
            <translation>Sin resultados</translation>
        </message>
        <message>
            <source>Total Time</source>
            <translation>Tiempo total</translation>
        </message>
        <message>
            <source>Load more</source>
            <translation>Cargar más</translation>
        </message>
        <message>
            <source>No more</source>
            <translation>No hay más</translation>
        </message>
    </context>
    <context>
        <name>SelectDialog</name>
        <message>
            <source>None</source>
            <translation>Ninguno</translation>
        </message>
        <message>
            <source>Select %1</source>
            <translation>Seleccionar %1</translation>
        </message>
        <message>
            <source>Search</source>
            <translation>Buscar</translation>
        </message>
        <message>
            <source>No items available</source>
            <translation>No hay elementos disponibles</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
    </context>
    <context>
        <name>SelectionTile</name>
        <message>
            <source>None</source>
            <translation>Ninguno</translation>
        </message>
    </context>
    <context>
        <name>SeparatorField</name>
        <message>
            <source>Separator</source>
            <translation>Separador</translation>
        </message>
    </context>
    <context>
        <name>SettingsPage</name>
        <message>
            <source>Back</source>
            <translation>Atrás</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>Ajustes</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>Save</source>
            <translation>Guardar</translation>
        </message>
    </context>
    <context>
        <name>StartTimeDialog</name>
        <message>
            <source>Start Time</source>
            <translation>Hora de inicio</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>Confirmar</translation>
        </message>
    </context>
    <context>
        <name>StartTimeTile</name>
        <message>
            <source>Start Time</source>
            <translation>Hora de inicio</translation>
        </message>
        <message>
            <source>Select time</source>
            <translation>Seleccionar hora</translation>
        </message>
    </context>
    <context>
        <name>StyleSection</name>
        <message>
            <source>Style</source>
            <translation>Estilo</translation>
        </message>
        <message>
            <source>Color</source>
            <translation>Color</translation>
        </message>
        <message>
            <source>Show in banner</source>
            <translation>Mostrar en banner</translation>
        </message>
        <message>
            <source>Hide</source>
            <translation>Ocultar</translation>
        </message>
        <message>
            <source>Reminder</source>
            <translation>Recordatorio</translation>
        </message>
    </context>
    <context>
        <name>SwitchModeDialog</name>
        <message>
            <source>Switch Mode</source>
            <translation>Cambiar modo</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>Hora</translation>
        </message>
        <message>
            <source>Count</source>
            <translation>Conteo</translation>
        </message>
    </context>
    <context>
        <name>SyncSwitch</name>
        <message>
            <source>Sync</source>
            <translation>Sincronizar</translation>
        </message>
    </context>
    <context>
        <name>TagFilterSection</name>
        <message>
            <source>More</source>
            <translation>Más</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Eliminar</translation>
        </message>
        <message>
            <source>tags</source>
            <translation>etiqueta</translation>
        </message>
        <message>
            <source>Search</source>
            <translation>Buscar</translation>
        </message>
    </context>
    <context>
        <name>TagPickerDialog</name>
        <message>
            <source>tags</source>
            <translation>etiqueta</translation>
        </message>
    </context>
    <context>
        <name>TaskGenerationSection</name>
        <message>
            <source>Task Generation</source>
            <translation>Generación de tareas</translation>
        </message>
        <message>
            <source>Auto-generate daily tasks</source>
            <translation>Generar tareas diarias automáticamente</translation>
        </message>
    </context>
    <context>
        <name>TaskImport</name>
        <message>
            <source>The text is too long to import at once: %1 KB, at most %2 KB. Import it in parts.</source>
            <translation>El texto es demasiado largo para importarlo de una vez: %1 KB, como máximo %2 KB. Impórtelo por partes.</translation>
        </message>
        <message>
            <source>The text holds %1 tasks, more than the %2 one import takes. Import it in parts.</source>
            <translation>El texto contiene %1 tareas, más de las %2 que admite una importación. Impórtelo por partes.</translation>
        </message>
    </context>
    <context>
        <name>TaskListRow</name>
        <message>
            <source>Del Forever</source>
            <translation>Eliminar permanentemente</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>Restaurar</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>Copiar</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Anular</translation>
        </message>
        <message>
            <source>Abandon</source>
            <translation>Abandonar</translation>
        </message>
        <message>
            <source>Today</source>
            <translation>Hoy</translation>
        </message>
        <message>
            <source>Tomorrow</source>
            <translation>Mañana</translation>
        </message>
        <message>
            <source>Next Day</source>
            <translation>Día siguiente</translation>
        </message>
        <message>
            <source>Materialize</source>
            <translation>Materializar</translation>
        </message>
        <message>
            <source>Sub Tasks</source>
            <translation>Subtareas</translation>
        </message>
    </context>
    <context>
        <name>TaskSelectionPage</name>
        <message>
            <source>No Date</source>
            <translation>Sin fecha</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>Confirmar</translation>
        </message>
        <message>
            <source>Delete Task</source>
            <translation>Eliminar Tarea</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Eliminar</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>Atrás</translation>
        </message>
        <message>
            <source>Select All</source>
            <translation>Seleccionar todo</translation>
        </message>
        <message>
            <source>Specify Date</source>
            <translation>Especificar fecha</translation>
        </message>
    </context>
    <context>
        <name>TaskSummarySection</name>
        <message>
            <source>Task Summary Settings</source>
            <translation>Ajustes del resumen de tareas</translation>
        </message>
        <message>
            <source>Minimum time taken (minutes)</source>
            <translation>Tiempo mínimo empleado (minutos)</translation>
        </message>
        <message>
            <source>Separator</source>
            <translation>Separador</translation>
        </message>
        <message>
            <source>Colon</source>
            <translation>Dos puntos</translation>
        </message>
    </context>
    <context>
        <name>TimePickerDialog</name>
        <message>
            <source>Select time</source>
            <translation>Seleccionar hora</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>Confirmar</translation>
        </message>
    </context>
    <context>
        <name>TimeWordPickerPanel</name>
        <message>
            <source>Cannot exceed 24h</source>
            <translation>No puede superar 24h</translation>
        </message>
        <message>
            <source>Time word</source>
            <translation>Palabra de tiempo</translation>
        </message>
        <message>
            <source>Hour</source>
            <translation>Hora</translation>
        </message>
        <message>
            <source>Minute</source>
            <translation>Minuto</translation>
        </message>
    </context>
    <context>
        <name>TimezonePickerDialog</name>
        <message>
            <source>Select Timezone</source>
            <translation>Seleccionar zona horaria</translation>
        </message>
        <message>
            <source>Search timezone...</source>
            <translation>Buscar zona horaria...</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
    </context>
    <context>
        <name>TransferConfirmDialog</name>
        <message>
            <source>Balance Transfer</source>
            <translation>Transferir saldo</translation>
        </message>
        <message>
            <source>Transfer Amount</source>
            <translation>Cantidad a Transferir</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>Confirmar</translation>
        </message>
    </context>
    <context>
        <name>TransferKindDialog</name>
        <message>
            <source>Transfer Amount</source>
            <translation>Cantidad a Transferir</translation>
        </message>
        <message>
            <source>Transfer All</source>
            <translation>Transferir todo</translation>
        </message>
        <message>
            <source>Specify Manually</source>
            <translation>Especificar manualmente</translation>
        </message>
    </context>
    <context>
        <name>TransferTargetDialog</name>
        <message>
            <source>Transfer to Account</source>
            <translation>Transferir a Cuenta</translation>
        </message>
        <message>
            <source>None</source>
            <translation>Ninguno</translation>
        </message>
        <message>
            <source>No progress account available to transfer to</source>
            <translation>No hay cuenta de progreso disponible para transferir</translation>
        </message>
    </context>
    <context>
        <name>TriggerEditorDialog</name>
        <message>
            <source>Add Trigger</source>
            <translation>Agregar Disparador</translation>
        </message>
        <message>
            <source>Edit Trigger</source>
            <translation>Editar Disparador</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Eliminar</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>Save</source>
            <translation>Guardar</translation>
        </message>
    </context>
    <context>
        <name>TriggerKindSheet</name>
        <message>
            <source>Daily</source>
            <translation>Diario</translation>
        </message>
        <message>
            <source>Weekly</source>
            <translation>Semanal</translation>
        </message>
        <message>
            <source>Monthly</source>
            <translation>Mensual</translation>
        </message>
        <message>
            <source>Yearly</source>
            <translation>Anual</translation>
        </message>
        <message>
            <source>What If</source>
            <translation>Qué Si</translation>
        </message>
        <message>
            <source>Add Trigger</source>
            <translation>Agregar Disparador</translation>
        </message>
        <message>
            <source>e.g., </source>
            <translation>ej. </translation>
        </message>
    </context>
    <context>
        <name>TriggerRow</name>
        <message>
            <source>Edit fields</source>
            <translation>Editar campos</translation>
        </message>
    </context>
    <context>
        <name>UnsavedChangesDialog</name>
        <message>
            <source>Create Copy</source>
            <translation>Crear copia</translation>
        </message>
        <message>
            <source>Save Changes</source>
            <translation>Guardar cambios</translation>
        </message>
        <message>
            <source>Create a copy of this item before exiting?</source>
            <translation>¿Crear una copia de este elemento antes de salir?</translation>
        </message>
        <message>
            <source>You have unsaved changes. Do you want to save before exiting?</source>
            <translation>Tienes cambios sin guardar. ¿Quieres guardarlos antes de salir?</translation>
        </message>
        <message>
            <source>Discard</source>
            <translation>Descartar</translation>
        </message>
        <message>
            <source>Save</source>
            <translation>Guardar</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
    </context>
    <context>
        <name>VersionLine</name>
        <message>
            <source>New version available: </source>
            <translation>Nueva versión disponible: </translation>
        </message>
    </context>
    <context>
        <name>VirtualTaskNotice</name>
        <message>
            <source>Virtual tasks have fewer editable options. After converting to a real task, all options can be modified.</source>
            <translation>Las tareas virtuales tienen menos opciones editables. Al convertirla en una tarea real, se pueden modificar todas las opciones.</translation>
        </message>
        <message>
            <source>Convert to real task</source>
            <translation>Convertir en tarea real</translation>
        </message>
    </context>
    <context>
        <name>zmk::AppShell</name>
        <message>
            <source>The database file %1 is damaged: some of what it holds cannot be read. Make a full export now (Settings, Data Management) to save what can still be read, then restore the file from a backup, or move it aside and start the program again to begin with a new one.</source>
            <translation>El archivo de la base de datos %1 está dañado: parte de lo que contiene no se puede leer. Use ahora Exportar todo (Ajustes, Gestión de datos) para guardar lo que aún se puede leer; después restaure el archivo desde una copia de seguridad, o muévalo a otro lugar e inicie de nuevo el programa para empezar con una base de datos nueva.</translation>
        </message>
    </context>
    <context>
        <name>zmk::BackgroundImageTileModel</name>
        <message>
            <source>The picture could not be read</source>
            <translation>No se pudo leer la imagen</translation>
        </message>
    </context>
    <context>
        <name>zmk::CategoryPlanListModel</name>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Plan</source>
            <translation>Plan</translation>
        </message>
        <message>
            <source>Sub Plans</source>
            <translation>Subplanes</translation>
        </message>
    </context>
    <context>
        <name>zmk::ChipListActions</name>
        <message>
            <source>Copy or delete "%1"?</source>
            <translation>¿Copiar o eliminar "%1"?</translation>
        </message>
        <message>
            <source>Copied to clipboard</source>
            <translation>Copiado al portapapeles</translation>
        </message>
    </context>
    <context>
        <name>zmk::ClippingCategoryPageModel</name>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Started fetching titles.</source>
            <translation>Se empezaron a obtener los títulos.</translation>
        </message>
    </context>
    <context>
        <name>zmk::ClippingEditModel</name>
        <message>
            <source>Confirm</source>
            <translation>Confirmar</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Eliminar</translation>
        </message>
        <message>
            <source>Are you sure you want to delete &quot;%1&quot;?</source>
            <translation>¿Estás seguro de que quieres eliminar &quot;%1&quot;?</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>Restaurar</translation>
        </message>
        <message>
            <source>Del Forever</source>
            <translation>Eliminar permanentemente</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
    </context>
    <context>
        <name>zmk::ClippingsHomeModel</name>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Uncategorized</source>
            <translation>Sin categoría</translation>
        </message>
    </context>
    <context>
        <name>zmk::DescriptionSectionModel</name>
        <message>
            <source>Total </source>
            <translation>Total </translation>
        </message>
        <message>
            <source>1 item</source>
            <translation>1 elemento</translation>
        </message>
        <message>
            <source> items</source>
            <translation> elementos</translation>
        </message>
        <message>
            <source>Clippings</source>
            <translation>Recortes</translation>
        </message>
        <message>
            <source>Import Multiple</source>
            <translation>Importar múltiples</translation>
        </message>
        <message>
            <source>One description per line...</source>
            <translation>Una descripción por línea...</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>Confirmar</translation>
        </message>
    </context>
    <context>
        <name>zmk::EditorActionsState</name>
        <message>
            <source>Delete Plan</source>
            <translation>Eliminar Plan</translation>
        </message>
        <message>
            <source>Delete Trigger</source>
            <translation>Eliminar disparador</translation>
        </message>
        <message>
            <source>Delete Category</source>
            <translation>Eliminar Categoría</translation>
        </message>
        <message>
            <source>Delete Progress Account</source>
            <translation>Eliminar cuenta de progreso</translation>
        </message>
        <message>
            <source>Delete Plan Pack</source>
            <translation>Eliminar paquete de planes</translation>
        </message>
        <message>
            <source>Delete Variable</source>
            <translation>Eliminar variable</translation>
        </message>
        <message>
            <source>Delete Task</source>
            <translation>Eliminar Tarea</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Save before copying</source>
            <translation>Guarda antes de copiar</translation>
        </message>
        <message>
            <source>Please save your changes before copying.</source>
            <translation>Guarda tus cambios antes de copiar.</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>Confirmar</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Eliminar</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>Restaurar</translation>
        </message>
        <message>
            <source>Del Forever</source>
            <translation>Eliminar permanentemente</translation>
        </message>
    </context>
    <context>
        <name>zmk::FullDataTransfer</name>
        <message>
            <source>Import</source>
            <translation>Importar</translation>
        </message>
        <message>
            <source>Paste plan JSON here</source>
            <translation>Pega aquí el JSON del plan</translation>
        </message>
    </context>
    <context>
        <name>zmk::JournalPageModel</name>
        <message>
            <source>Today</source>
            <translation>Hoy</translation>
        </message>
        <message>
            <source>Yesterday</source>
            <translation>Ayer</translation>
        </message>
        <message>
            <source>Tomorrow</source>
            <translation>Mañana</translation>
        </message>
    </context>
    <context>
        <name>zmk::MyDayModel</name>
        <message>
            <source>Connection timeout. Please try again.</source>
            <translation>Tiempo de conexión agotado. Por favor, inténtalo de nuevo.</translation>
        </message>
        <message>
            <source>Network error. Please check your connection.</source>
            <translation>Error de red. Por favor, verifica tu conexión.</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Task</source>
            <translation>Tarea</translation>
        </message>
        <message>
            <source>No tasks for today</source>
            <translation>No hay tareas para hoy</translation>
        </message>
        <message>
            <source>1 task</source>
            <extracomment>the count of selected tasks inside a question</extracomment>
            <translation>1 tarea</translation>
        </message>
        <message>
            <source>%1 tasks</source>
            <translation>%1 tareas</translation>
        </message>
        <message>
            <source>Are you sure you want to delete %1?</source>
            <extracomment>%1 is the count of selected tasks (&quot;3 tasks&quot;; in Japanese the number alone)</extracomment>
            <translation>¿Estás seguro de que quieres eliminar %1?</translation>
        </message>
        <message>
            <source>Are you sure you want to set %1 to no date?</source>
            <extracomment>%1 is the count of selected tasks (&quot;3 tasks&quot;; in Japanese the number alone)</extracomment>
            <translation>¿Estás seguro de que quieres establecer %1 sin fecha?</translation>
        </message>
        <message>
            <source>You have %1 uncompleted task from yesterday</source>
            <translation>Tienes %1 tarea sin completar de ayer</translation>
        </message>
        <message>
            <source>You have %1 uncompleted tasks from yesterday</source>
            <translation>Tienes %1 tareas sin completar de ayer</translation>
        </message>
        <message>
            <source>View the tasks of %1?</source>
            <translation>¿Ver las tareas del %1?</translation>
        </message>
        <message>
            <source>No tasks to export</source>
            <translation>No hay tareas para exportar</translation>
        </message>
        <message>
            <source>Tasks copied to clipboard</source>
            <translation>Tareas copiadas al portapapeles</translation>
        </message>
        <message>
            <source>The inference server sent a reply that could not be read</source>
            <translation>El servidor de inferencia envió una respuesta que no se pudo leer</translation>
        </message>
    </context>
    <context>
        <name>zmk::PackChoicesModel</name>
        <message>
            <source>None</source>
            <translation>Ninguno</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
    </context>
    <context>
        <name>zmk::PackOriginModel</name>
        <message>
            <source>Version</source>
            <translation>Versión</translation>
        </message>
        <message>
            <extracomment>The number of the pack&apos;s plan a plan was installed from.</extracomment>
            <source>From plan %1</source>
            <translation>Del plan %1</translation>
        </message>
    </context>
    <context>
        <name>zmk::PlanCategoryLoader</name>
        <message>
            <source>Add Category</source>
            <translation>Agregar Categoría</translation>
        </message>
        <message>
            <source>Edit Category</source>
            <translation>Editar Categoría</translation>
        </message>
    </context>
    <context>
        <name>zmk::PlanPacksModel</name>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>New Plan Pack</source>
            <translation>Nuevo paquete de planes</translation>
        </message>
    </context>
    <context>
        <name>zmk::ProviderListModel</name>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
    </context>
    <context>
        <name>zmk::ProgressAccountModel</name>
        <message>
            <source>Total Completed</source>
            <translation>Completado total</translation>
        </message>
        <message>
            <source>Count</source>
            <translation>Conteo</translation>
        </message>
        <message>
            <source>Custom Int</source>
            <translation>Entero personalizado</translation>
        </message>
        <message>
            <source>Transfer amount cannot be zero</source>
            <translation>La cantidad a transferir no puede ser cero</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
    </context>
    <context>
        <name>zmk::TextFileReader</name>
        <message>
            <source>The file &quot;%1&quot; does not exist.</source>
            <translation>El archivo &quot;%1&quot; no existe.</translation>
        </message>
        <message>
            <source>The file &quot;%1&quot; cannot be read.</source>
            <translation>No se puede leer el archivo &quot;%1&quot;.</translation>
        </message>
        <message>
            <source>The file &quot;%1&quot; is larger than %2.</source>
            <extracomment>%2 is the largest size, such as &quot;4 MB&quot;</extracomment>
            <translation>El archivo &quot;%1&quot; ocupa más de %2.</translation>
        </message>
        <message>
            <source>The file &quot;%1&quot; is not UTF-8 text.</source>
            <translation>El archivo &quot;%1&quot; no es texto UTF-8.</translation>
        </message>
    </context>
    <context>
        <name>zmk::NewClippingState</name>
        <message>
            <source>A clipping with the same content already exists.</source>
            <translation>Ya existe un recorte con el mismo contenido.</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
    </context>
    <context>
        <name>zmk::OssLicensesModel</name>
        <message>
            <source>background</source>
            <translation>fondo</translation>
        </message>
        <message>
            <source>background dark</source>
            <translation>fondo oscuro</translation>
        </message>
        <message>
            <source> on </source>
            <translation> en </translation>
        </message>
    </context>
    <context>
        <name>zmk::PlanCardModel</name>
        <message>
            <source>the plan is closed</source>
            <translation>el plan está cerrado</translation>
        </message>
        <message>
            <source>skip next %1 runs</source>
            <translation>omitir las próximas %1 ejecuciones</translation>
        </message>
        <message>
            <source>…</source>
            <translation>…</translation>
        </message>
        <message>
            <source>Triggered by sub-plans</source>
            <translation>Activado por los subplanes</translation>
        </message>
        <message>
            <source>Missing trigger</source>
            <translation>Falta el disparador</translation>
        </message>
        <message>
            <source>when parent plan is triggered</source>
            <translation>cuando se active el plan padre</translation>
        </message>
        <message>
            <source>Except</source>
            <translation>Excepto</translation>
        </message>
        <message>
            <source>tags</source>
            <translation>etiqueta</translation>
        </message>
        <message>
            <source>Del Forever</source>
            <translation>Eliminar permanentemente</translation>
        </message>
    </context>
    <context>
        <name>zmk::RelationshipModel</name>
        <message>
            <source>has plan</source>
            <translation>tiene plan</translation>
        </message>
        <message>
            <source>progress: </source>
            <translation>progreso: </translation>
        </message>
        <message>
            <source>Planned</source>
            <translation>Planificado</translation>
        </message>
        <message>
            <source>Proposed</source>
            <translation>Propuesto</translation>
        </message>
        <message>
            <source>has parent task</source>
            <translation>tiene tarea padre</translation>
        </message>
        <message>
            <source>has parent plan</source>
            <translation>tiene plan padre</translation>
        </message>
        <message>
            <source>Create Plan</source>
            <translation>Crear plan</translation>
        </message>
        <message>
            <source>Create a plan based on this task?</source>
            <translation>¿Crear un plan basado en esta tarea?</translation>
        </message>
        <message>
            <source>Add</source>
            <translation>Agregar</translation>
        </message>
        <message>
            <source>Create Task for Today</source>
            <translation>Crear tarea para hoy</translation>
        </message>
        <message>
            <source>Create a task for today based on this plan?</source>
            <translation>¿Crear una tarea para hoy basada en este plan?</translation>
        </message>
    </context>
    <context>
        <name>zmk::SettingsPageModel</name>
        <message>
            <source>Latitude must be between -90 and 90</source>
            <translation>La latitud debe estar entre -90 y 90</translation>
        </message>
        <message>
            <source>Longitude must be between -180 and 180</source>
            <translation>La longitud debe estar entre -180 y 180</translation>
        </message>
        <message>
            <source>Website</source>
            <translation>Sitio web</translation>
        </message>
        <message>
            <source>Your account, devices and synced data on the web</source>
            <translation>Tu cuenta, tus dispositivos y tus datos sincronizados en la web</translation>
        </message>
        <message>
            <source>WeChat Group</source>
            <translation>Grupo de WeChat</translation>
        </message>
        <message>
            <source>Forum</source>
            <translation>Foro</translation>
        </message>
        <message>
            <source>Questions, ideas and plans shared by other users</source>
            <translation>Preguntas, ideas y planes compartidos por otros usuarios</translation>
        </message>
        <message>
            <source>Guide</source>
            <translation>Guía</translation>
        </message>
        <message>
            <source>Download</source>
            <translation>Descargar</translation>
        </message>
        <message>
            <source>Invalid</source>
            <translation>No válido</translation>
        </message>
        <message>
            <source>Must be a non-negative integer</source>
            <translation>Debe ser un entero no negativo</translation>
        </message>
        <message>
            <source>Must be between 1 and 120</source>
            <translation>Debe estar entre 1 y 120</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Copied to clipboard</source>
            <translation>Copiado al portapapeles</translation>
        </message>
        <message>
            <source>Must be at most %1</source>
            <translation>Debe ser como máximo %1</translation>
        </message>
    </context>
    <context>
        <name>AddItemDialog</name>
        <message>
            <source>Add</source>
            <translation>Agregar</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Nombre</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>Hora</translation>
        </message>
        <message>
            <source>Count</source>
            <translation>Conteo</translation>
        </message>
    </context>
    <context>
        <name>CollapsibleSection</name>
        <message>
            <source>Collapse</source>
            <translation>Colapsar</translation>
        </message>
        <message>
            <source>Expand</source>
            <translation>Expandir</translation>
        </message>
    </context>
    <context>
        <name>ProgressListPage</name>
        <message>
            <source>Filter</source>
            <translation>Filtrar</translation>
        </message>
        <message>
            <source>Open navigation menu</source>
            <translation>Abrir el menú de navegación</translation>
        </message>
        <message>
            <source>Add</source>
            <translation>Agregar</translation>
        </message>
    </context>
    <context>
        <name>ProgressLog</name>
        <message>
            <source>Task Duration Changed</source>
            <translation>Duración de tarea modificada</translation>
        </message>
        <message>
            <source>Task Deleted</source>
            <translation>Tarea eliminada</translation>
        </message>
        <message>
            <source>Task Copied</source>
            <translation>Tarea copiada</translation>
        </message>
        <message>
            <source>Task Restored</source>
            <translation>Tarea restaurada</translation>
        </message>
        <message>
            <source>Task Linked</source>
            <translation>Tarea vinculada</translation>
        </message>
        <message>
            <source>Task Unlinked</source>
            <translation>Tarea desvinculada</translation>
        </message>
        <message>
            <source>Manual Adjust</source>
            <translation>Ajuste manual</translation>
        </message>
        <message>
            <source>Revert</source>
            <translation>Revertir</translation>
        </message>
        <message>
            <source>Balance Transfer</source>
            <translation>Transferir saldo</translation>
        </message>
        <message>
            <source>Planned</source>
            <translation>Planificado</translation>
        </message>
        <message>
            <source>Proposed</source>
            <translation>Propuesto</translation>
        </message>
    </context>
    <context>
        <name>ProgressStatus</name>
        <message>
            <source>Saved</source>
            <translation>Guardado</translation>
        </message>
        <message>
            <source>Over Budget</source>
            <translation>Excedido</translation>
        </message>
        <message>
            <source>Behind</source>
            <translation>Atrasado</translation>
        </message>
        <message>
            <source>Ahead</source>
            <translation>Adelantado</translation>
        </message>
    </context>
    <context>
        <name>zmk::ProgressAccountsModel</name>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Progress Account</source>
            <translation>Cuenta de progreso</translation>
        </message>
    </context>
    <context>
        <name>PTaskDetailsPage</name>
        <message>
            <source>Task Details</source>
            <translation>Detalles de la tarea</translation>
        </message>
        <message>
            <source>Delete Task</source>
            <translation>Eliminar tarea</translation>
        </message>
        <message>
            <source>Has been cancelled.</source>
            <translation>Ha sido cancelada.</translation>
        </message>
        <message>
            <source>Has been abandoned.</source>
            <translation>Ha sido abandonada.</translation>
        </message>
    </context>
    <context>
        <name>SubPlanList</name>
        <message>
            <source>Sub Plans</source>
            <translation>Subplanes</translation>
        </message>
        <message>
            <source>New Plan</source>
            <translation>Nuevo plan</translation>
        </message>
    </context>
    <context>
        <name>SubTaskList</name>
        <message>
            <source>Sub Tasks</source>
            <translation>Subtareas</translation>
        </message>
        <message>
            <source>New Task</source>
            <translation>Nueva tarea</translation>
        </message>
    </context>
    <context>
        <name>TaskContentField</name>
        <message>
            <source>Task</source>
            <translation>Tarea</translation>
        </message>
    </context>
    <context>
        <name>TaskDetailsMore</name>
        <message>
            <source>More</source>
            <translation>Más</translation>
        </message>
        <message>
            <source>As preset task</source>
            <translation>Como tarea preestablecida</translation>
        </message>
        <message>
            <source>Which Day</source>
            <translation>Qué Día</translation>
        </message>
    </context>
    <context>
        <name>TaskEditPage</name>
        <message>
            <source>Copy Task</source>
            <translation>Copiar tarea</translation>
        </message>
        <message>
            <source>Edit Task</source>
            <translation>Editar tarea</translation>
        </message>
        <message>
            <source>Delete Task</source>
            <translation>Eliminar tarea</translation>
        </message>
        <message>
            <source>Completed</source>
            <translation>Completada</translation>
        </message>
        <message>
            <source>This task will not remind you because:</source>
            <translation>Esta tarea no te avisará porque:</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>Limpiar</translation>
        </message>
        <message>
            <source>Start Countdown</source>
            <translation>Iniciar cuenta atrás</translation>
        </message>
        <message>
            <source>Sync duration to plan</source>
            <translation>Sincronizar la duración con el plan</translation>
        </message>
        <message>
            <source>Completed at</source>
            <translation>Completada el</translation>
        </message>
        <message>
            <source>Show all fields</source>
            <translation>Mostrar todos los campos</translation>
        </message>
    </context>
    <context>
        <name>zmk::TaskEditPageModel</name>
        <message>
            <source>Task is already deleted</source>
            <translation>La tarea ya está eliminada</translation>
        </message>
        <message>
            <source>No date set</source>
            <translation>No hay fecha establecida</translation>
        </message>
        <message>
            <source>Start time has passed</source>
            <translation>La hora de inicio ya pasó</translation>
        </message>
        <message>
            <source>Task is already completed</source>
            <translation>La tarea ya está completada</translation>
        </message>
        <message>
            <source>%1 Timing Finished</source>
            <translation>%1 Cronometraje terminado</translation>
        </message>
        <message>
            <source>%1 Countdown Finished</source>
            <translation>%1 Cuenta atrás terminada</translation>
        </message>
        <message>
            <source>Countdown Finished</source>
            <translation>Cuenta atrás terminada</translation>
        </message>
        <message>
            <source>Failed to sync duration to plan</source>
            <translation>Error al sincronizar la duración con el plan</translation>
        </message>
        <message>
            <source>Duration synced to plan</source>
            <translation>Duración sincronizada con el plan</translation>
        </message>
    </context>
    <context>
        <name>zmk::VariableValueFieldState</name>
        <message>
            <source>Unspecified</source>
            <translation>Sin especificar</translation>
        </message>
    </context>
    <context>
        <name>PlanPackEditPage</name>
        <message>
            <source>Edit Plan Pack</source>
            <translation>Editar paquete de planes</translation>
        </message>
        <message>
            <source>New Plan Pack</source>
            <translation>Nuevo paquete de planes</translation>
        </message>
        <message>
            <source>Delete Plan Pack</source>
            <translation>Eliminar paquete de planes</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>Copiar</translation>
        </message>
        <message>
            <source>Uses a &quot;one time on&quot; or a description list; cannot be bound to a plan category</source>
            <translation>Usa &quot;one time on&quot; o una lista de descripción; no se puede vincular a una categoría de planes</translation>
        </message>
        <message>
            <source>Metadata</source>
            <translation>Metadatos</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Nombre</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Descripción</translation>
        </message>
        <message>
            <source>Import Plan Pack</source>
            <translation>Importar paquete de planes</translation>
        </message>
        <message>
            <source>Export Plan Pack</source>
            <translation>Exportar paquete de planes</translation>
        </message>
    </context>
    <context>
        <name>VariableTypeNames</name>
        <message>
            <source>String</source>
            <translation>Cadena</translation>
        </message>
        <message>
            <source>Integer</source>
            <translation>Entero</translation>
        </message>
        <message>
            <source>Boolean</source>
            <translation>Booleano</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>Duración</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>Hora</translation>
        </message>
        <message>
            <source>Date</source>
            <translation>Fecha</translation>
        </message>
    </context>
    <context>
        <name>PackVariablesSection</name>
        <message>
            <source>Variables</source>
            <translation>Variables</translation>
        </message>
        <message>
            <source>Default</source>
            <translation>Valor por defecto</translation>
        </message>
        <message>
            <source>Variable Name</source>
            <translation>Nombre de la variable</translation>
        </message>
        <message>
            <source>Add Variable</source>
            <translation>Añadir variable</translation>
        </message>
    </context>
    <context>
        <name>PackPlansSection</name>
        <message>
            <source>Plans</source>
            <translation>Planes</translation>
        </message>
        <message>
            <source>Not idempotent</source>
            <translation>No idempotente</translation>
        </message>
        <message>
            <source>Plan is empty</source>
            <translation>El plan está vacío</translation>
        </message>
        <message>
            <source>Add Plan</source>
            <translation>Añadir plan</translation>
        </message>
    </context>
    <context>
        <name>PackPublicTagsSection</name>
        <message>
            <source>Public Tags</source>
            <translation>Etiquetas públicas</translation>
        </message>
        <message>
            <source>Tag Name</source>
            <translation>Nombre de la etiqueta</translation>
        </message>
        <message>
            <source>Add Public Tag</source>
            <translation>Añadir etiqueta pública</translation>
        </message>
    </context>
    <context>
        <name>PublicTagDialog</name>
        <message>
            <source>Add Public Tag</source>
            <translation>Añadir etiqueta pública</translation>
        </message>
        <message>
            <source>Public Tag</source>
            <translation>Etiqueta pública</translation>
        </message>
        <message>
            <source>Tag Name</source>
            <translation>Nombre de la etiqueta</translation>
        </message>
        <message>
            <source>Search</source>
            <translation>Buscar</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Descripción</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Eliminar</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>Confirmar</translation>
        </message>
    </context>
    <context>
        <name>PackMoreSection</name>
        <message>
            <source>More</source>
            <translation>Más</translation>
        </message>
        <message>
            <source>Format Version</source>
            <translation>Versión de formato</translation>
        </message>
        <message>
            <source>Package Version</source>
            <translation>Versión del paquete</translation>
        </message>
        <message>
            <source>Author</source>
            <translation>Autor</translation>
        </message>
        <message>
            <source>You</source>
            <translation>Tú</translation>
        </message>
        <message>
            <source>Idempotent</source>
            <translation>Idempotente</translation>
        </message>
        <message>
            <source>Not idempotent</source>
            <translation>No idempotente</translation>
        </message>
        <message>
            <source>No matter how many times it is inferred, the plan itself never changes.</source>
            <translation>No importa cuántas veces se infiera; el plan en sí nunca cambia.</translation>
        </message>
        <message>
            <source>Not idempotent, because %1 is used.</source>
            <translation>No idempotente, porque se usa %1.</translation>
        </message>
    </context>
    <context>
        <name>PackVariableEditorPage</name>
        <message>
            <source>Variable</source>
            <translation>Variable</translation>
        </message>
        <message>
            <source>Delete Variable</source>
            <translation>Eliminar variable</translation>
        </message>
        <message>
            <source>Variable Name</source>
            <translation>Nombre de la variable</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Nombre</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Descripción</translation>
        </message>
        <message>
            <source>Default</source>
            <translation>Valor por defecto</translation>
        </message>
        <message>
            <source>Required</source>
            <translation>Obligatorio</translation>
        </message>
    </context>
    <context>
        <name>PackVariableTypeField</name>
        <message>
            <source>Type</source>
            <translation>Tipo</translation>
        </message>
    </context>
    <context>
        <name>PlanEditPage</name>
        <message>
            <source>Edit Plan</source>
            <translation>Editar Plan</translation>
        </message>
        <message>
            <source>Copy Plan</source>
            <translation>Copiar Plan</translation>
        </message>
        <message>
            <source>Delete Plan</source>
            <translation>Eliminar Plan</translation>
        </message>
        <message>
            <source>Export to clipboard</source>
            <translation>Exportar al portapapeles</translation>
        </message>
        <message>
            <source>The stored definition of this plan could not be read; it cannot be edited here.</source>
            <translation>No se pudo leer la definición guardada de este plan; no se puede editar aquí.</translation>
        </message>
        <message>
            <source>Change Description Source</source>
            <translation>Cambiar origen de la descripción</translation>
        </message>
        <message>
            <source>Export plan</source>
            <translation>Exportar plan</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>Limpiar</translation>
        </message>
        <message>
            <source>Except</source>
            <translation>Excepto</translation>
        </message>
        <message>
            <source>Tags</source>
            <translation>Etiquetas</translation>
        </message>
        <message>
            <source>Comment</source>
            <translation>Comentario</translation>
        </message>
    </context>
    <context>
        <name>zmk::PlanEditModel</name>
        <message>
            <source>Copied to clipboard</source>
            <translation>Copiado al portapapeles</translation>
        </message>
        <message>
            <source>Error: </source>
            <translation>Error: </translation>
        </message>
    </context>
    <context>
        <name>zmk::SyncActions</name>
        <message>
            <source>Enable Sync</source>
            <translation>Activar sincronización</translation>
        </message>
        <message>
            <source>Please enter your password to enable sync</source>
            <translation>Ingrese su contraseña para activar la sincronización</translation>
        </message>
        <message>
            <source>Enable</source>
            <translation>Activar</translation>
        </message>
        <message>
            <source>The maximum number of devices has been reached. Please delete other devices and try again.</source>
            <translation>Se ha alcanzado el límite de dispositivos. Elimine otros dispositivos e inténtelo de nuevo.</translation>
        </message>
        <message>
            <source>Not connected to sync server</source>
            <translation>No conectado al servidor de sincronización</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Local device removed</source>
            <translation>Dispositivo local eliminado</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Eliminar</translation>
        </message>
        <message>
            <source>Sync failed</source>
            <translation>Sincronización fallida</translation>
        </message>
        <message>
            <source>Requires full upload or full download first</source>
            <translation>Requiere una subida o descarga completa primero</translation>
        </message>
        <message>
            <source>Sync successful</source>
            <translation>Sincronización exitosa</translation>
        </message>
        <message>
            <source>Sync error: </source>
            <translation>Error de sincronización: </translation>
        </message>
        <message>
            <source>Full Download</source>
            <translation>Descarga completa</translation>
        </message>
        <message>
            <source>This will download all data from the server and overwrite local data. Are you sure you want to continue?</source>
            <translation>Esto descargará todos los datos del servidor y sobrescribirá los datos locales. ¿Está seguro de que desea continuar?</translation>
        </message>
        <message>
            <source>No encryption key set. Data will NOT be decrypted after download.</source>
            <translation>No hay clave de cifrado. Los datos NO se descifrarán después de la descarga.</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>Confirmar</translation>
        </message>
        <message>
            <source>Sync server URL is empty</source>
            <translation>La URL del servidor de sincronización está vacía</translation>
        </message>
        <message>
            <source>Download successful</source>
            <translation>Descarga exitosa</translation>
        </message>
        <message>
            <source>Upload successful</source>
            <translation>Subida exitosa</translation>
        </message>
        <message>
            <source>Synced, 1 change could not be read</source>
            <translation>Sincronizado; 1 cambio no se pudo leer</translation>
        </message>
        <message>
            <source>Synced, %1 changes could not be read</source>
            <translation>Sincronizado; %1 cambios no se pudieron leer</translation>
        </message>
        <message>
            <source>Full download cancelled</source>
            <translation>Descarga completa cancelada</translation>
        </message>
        <message>
            <source>Full upload cancelled</source>
            <translation>Subida completa cancelada</translation>
        </message>
    </context>
    <context>
        <name>AccountActions</name>
        <message>
            <source>Delete Account</source>
            <translation>Eliminar cuenta</translation>
        </message>
        <message>
            <source>Your account will be deleted immediately and cannot be recovered.</source>
            <translation>Tu cuenta se eliminará de inmediato y no se podrá recuperar.</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Eliminar</translation>
        </message>
        <message>
            <source>Not connected to account server</source>
            <translation>No conectado al servidor de cuentas</translation>
        </message>
    </context>
    <context>
        <name>SignInRules</name>
        <message>
            <source>Enter your email</source>
            <translation>Introduce tu correo electrónico</translation>
        </message>
        <message>
            <source>Username or password cannot be empty</source>
            <translation>El nombre de usuario o la contraseña no pueden estar vacíos</translation>
        </message>
        <message>
            <source>Enter your password</source>
            <translation>Introduce tu contraseña</translation>
        </message>
        <message>
            <source>Re-enter your password</source>
            <translation>Vuelve a introducir tu contraseña</translation>
        </message>
        <message>
            <source>Passwords do not match</source>
            <translation>Las contraseñas no coinciden</translation>
        </message>
    </context>
    <context>
        <name>SignInModel</name>
        <message>
            <source>Not connected to account server</source>
            <translation>No conectado al servidor de cuentas</translation>
        </message>
        <message>
            <source>Registration successful. Please log in.</source>
            <translation>Registro completado. Inicia sesión.</translation>
        </message>
        <message>
            <source>Login failed</source>
            <translation>Error al iniciar sesión</translation>
        </message>
    </context>
    <context>
        <name>EmailLoginPage</name>
        <message>
            <source>Back</source>
            <translation>Atrás</translation>
        </message>
        <message>
            <source>Login</source>
            <translation>Iniciar sesión</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Correo electrónico</translation>
        </message>
        <message>
            <source>Enter your email</source>
            <translation>Introduce tu correo electrónico</translation>
        </message>
        <message>
            <source>Username</source>
            <translation>Nombre de usuario</translation>
        </message>
        <message>
            <source>Password</source>
            <translation>Contraseña</translation>
        </message>
        <message>
            <source>Enter your password</source>
            <translation>Introduce tu contraseña</translation>
        </message>
        <message>
            <source>Confirm Password</source>
            <translation>Confirmar contraseña</translation>
        </message>
        <message>
            <source>Re-enter your password</source>
            <translation>Vuelve a introducir tu contraseña</translation>
        </message>
        <message>
            <source>Register</source>
            <translation>Registrarse</translation>
        </message>
        <message>
            <source>Already have an account?</source>
            <translation>¿Ya tienes una cuenta?</translation>
        </message>
        <message>
            <source>Don&apos;t have an account?</source>
            <translation>¿No tienes una cuenta?</translation>
        </message>
    </context>
    <context>
        <name>AccountTextField</name>
        <message>
            <source>Show password</source>
            <translation>Mostrar contraseña</translation>
        </message>
        <message>
            <source>Hide password</source>
            <translation>Ocultar contraseña</translation>
        </message>
    </context>
    <context>
        <name>AccountCredentialsDialog</name>
        <message>
            <source>Confirm</source>
            <translation>Confirmar</translation>
        </message>
        <message>
            <source>Username</source>
            <translation>Nombre de usuario</translation>
        </message>
        <message>
            <source>Password</source>
            <translation>Contraseña</translation>
        </message>
        <message>
            <source>Enter your password</source>
            <translation>Introduce tu contraseña</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
    </context>
    <context>
        <name>DevicesModel</name>
        <message>
            <source>Remove Device from Sync Service</source>
            <translation>Quitar el dispositivo del servicio de sincronización</translation>
        </message>
        <message>
            <source>Removing this device will disable sync. This will not delete data on the sync server or local data, it only frees up a device slot for new device registration.</source>
            <translation>Quitar este dispositivo desactivará la sincronización. No se borrarán los datos del servidor de sincronización ni los datos locales; solo se libera una plaza para registrar un dispositivo nuevo.</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Eliminar</translation>
        </message>
        <message>
            <source>This Device</source>
            <translation>Este dispositivo</translation>
        </message>
    </context>
    <context>
        <name>DevicesSection</name>
        <message>
            <source>Clients</source>
            <translation>Dispositivos</translation>
        </message>
        <message>
            <source>Sync</source>
            <translation>Sincronizar</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Eliminar</translation>
        </message>
        <message>
            <source>Remove Device from Sync Service</source>
            <translation>Quitar el dispositivo del servicio de sincronización</translation>
        </message>
    </context>
    <context>
        <name>SyncActionsBlock</name>
        <message>
            <source>Full Upload</source>
            <translation>Subida completa</translation>
        </message>
        <message>
            <source>Full Download</source>
            <translation>Descarga completa</translation>
        </message>
        <message>
            <source>Resume Sync</source>
            <translation>Reanudar sincronización</translation>
        </message>
        <message>
            <source>Pause Sync</source>
            <translation>Pausar sincronización</translation>
        </message>
        <message>
            <source>Decrypt Data</source>
            <translation>Descifrar datos</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
    </context>
    <context>
        <name>FullUploadDialog</name>
        <message>
            <source>Full Upload</source>
            <translation>Subida completa</translation>
        </message>
        <message>
            <source>Enable sync for all items</source>
            <translation>Activar la sincronización en todos los elementos</translation>
        </message>
        <message>
            <source>Data will be encrypted during this upload</source>
            <translation>Los datos se cifrarán durante esta subida</translation>
        </message>
        <message>
            <source>No encryption key set. Data will NOT be encrypted during upload.</source>
            <translation>No hay clave de cifrado. Los datos NO se cifrarán durante la subida.</translation>
        </message>
        <message>
            <source>Generate key and encrypt upload</source>
            <translation>Generar clave y cifrar subida</translation>
        </message>
        <message>
            <source>Upload without encryption</source>
            <translation>Subir sin cifrar</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>Confirmar</translation>
        </message>
    </context>
    <context>
        <name>ResolveConflictPage</name>
        <message>
            <source>Resolve Conflict</source>
            <translation>Resolver conflicto</translation>
        </message>
        <message>
            <source>Unknown type</source>
            <translation>Tipo desconocido</translation>
        </message>
        <message>
            <source>Unknown entity type</source>
            <translation>Tipo de entidad desconocido</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>Atrás</translation>
        </message>
        <message>
            <source>Failed to fetch cloud data.</source>
            <translation>No se pudieron obtener los datos de la nube.</translation>
        </message>
        <message>
            <source>This type doesn't support showing differences yet</source>
            <translation>Este tipo aún no permite mostrar las diferencias</translation>
        </message>
        <message>
            <source>Local</source>
            <translation>Local</translation>
        </message>
        <message>
            <source>No differences</source>
            <translation>Sin diferencias</translation>
        </message>
        <message>
            <source>Local overrides cloud</source>
            <translation>Lo local sobrescribe la nube</translation>
        </message>
        <message>
            <source>Cloud overrides local</source>
            <translation>La nube sobrescribe lo local</translation>
        </message>
        <message>
            <source>Use cloud data to override local? Local changes will be discarded.</source>
            <translation>¿Usar datos de la nube para sobrescribir lo local? Los cambios locales se descartarán.</translation>
        </message>
        <message>
            <source>Use local data to override the cloud? Your local changes will be uploaded.</source>
            <translation>¿Usar datos locales para sobrescribir la nube? Los cambios locales se subirán.</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>Confirmar</translation>
        </message>
        <message>
            <source>Failed to resolve the conflict.</source>
            <translation>No se pudo resolver el conflicto.</translation>
        </message>
        <message>
            <source>The cloud has newer data. The display has been refreshed; please choose again.</source>
            <translation>La nube tiene datos más nuevos. Se ha actualizado la vista; elija de nuevo.</translation>
        </message>
        <message>
            <source>Task</source>
            <translation>Tarea</translation>
        </message>
        <message>
            <source>Date</source>
            <translation>Fecha</translation>
        </message>
        <message>
            <source>Start Time</source>
            <translation>Hora de inicio</translation>
        </message>
        <message>
            <source>Completed</source>
            <translation>Completada</translation>
        </message>
        <message>
            <source>Timezone</source>
            <translation>Zona horaria</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>Duración</translation>
        </message>
        <message>
            <source>Reminder</source>
            <translation>Recordatorio</translation>
        </message>
        <message>
            <source>Tags</source>
            <translation>Etiquetas</translation>
        </message>
        <message>
            <source>Plan</source>
            <translation>Plan</translation>
        </message>
    </context>
    <context>
        <name>FieldCompareCard</name>
        <message>
            <source>Local</source>
            <translation>Local</translation>
        </message>
        <message>
            <source>Cloud</source>
            <translation>Nube</translation>
        </message>
    </context>
    <context>
        <name>StartTimeField</name>
        <message>
            <source>Start Time</source>
            <translation>Hora de inicio</translation>
        </message>
        <message>
            <source> (%1)</source>
            <translation> (%1)</translation>
        </message>
        <message>
            <source>On time</source>
            <translation>En punto</translation>
        </message>
        <message>
            <source>Approximately</source>
            <translation>Aproximadamente</translation>
        </message>
        <message>
            <source>Select time</source>
            <translation>Seleccionar hora</translation>
        </message>
        <message>
            <source>Select dynamic time</source>
            <translation>Seleccionar hora dinámica</translation>
        </message>
        <message>
            <source>Specify order relation</source>
            <translation>Especificar relación de orden</translation>
        </message>
        <message>
            <source>Unspecified</source>
            <translation>Sin especificar</translation>
        </message>
        <message>
            <source>Switch kind</source>
            <translation>Cambiar tipo</translation>
        </message>
    </context>
    <context>
        <name>DescriptionSourceDialog</name>
        <message>
            <source>Change Description Source</source>
            <translation>Cambiar origen de la descripción</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>Confirmar</translation>
        </message>
        <message>
            <source>Source</source>
            <translation>Origen</translation>
        </message>
        <message>
            <source>Internal</source>
            <translation>Interno</translation>
        </message>
        <message>
            <source>Clippings</source>
            <translation>Recortes</translation>
        </message>
        <message>
            <source>Category</source>
            <translation>Categoría</translation>
        </message>
        <message>
            <source>Format</source>
            <translation>Formato</translation>
        </message>
        <message>
            <source>Switch to Single Line</source>
            <translation>Cambiar a línea única</translation>
        </message>
        <message>
            <source>Switch to Multi-line</source>
            <translation>Cambiar a múltiples líneas</translation>
        </message>
    </context>
    <context>
        <name>zmk::PlanPackEditModel</name>
        <message>
            <source>Import Plan Pack</source>
            <translation>Importar paquete de planes</translation>
        </message>
        <message>
            <source>Paste plan pack JSON or YAML here</source>
            <translation>Pega aquí el JSON o YAML del paquete de planes</translation>
        </message>
        <message>
            <source>Import</source>
            <translation>Importar</translation>
        </message>
    </context>
    <context>
        <name>PackTransfer</name>
        <message>
            <source>Invalid YAML/JSON</source>
            <translation>YAML/JSON no válido</translation>
        </message>
        <message>
            <source>Import failed</source>
            <translation>Error al importar</translation>
        </message>
    </context>
    <context>
        <name>PackPlanItemEditorPage</name>
        <message>
            <source>Plan</source>
            <translation>Plan</translation>
        </message>
        <message>
            <source>Delete Plan</source>
            <translation>Eliminar Plan</translation>
        </message>
        <message>
            <source>YAML</source>
            <translation>YAML</translation>
        </message>
        <message>
            <source>Form</source>
            <translation>Formulario</translation>
        </message>
        <message>
            <source>Remove null keys</source>
            <translation>Eliminar claves nulas</translation>
        </message>
        <message>
            <source>Fill missing keys</source>
            <translation>Completar claves faltantes</translation>
        </message>
    </context>
    <context>
        <name>PackPlanTextBody</name>
        <message>
            <source>Triggers</source>
            <translation>Disparadores</translation>
        </message>
        <message>
            <source>Start Time</source>
            <translation>Hora de inicio</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>Duración</translation>
        </message>
        <message>
            <source>Tags</source>
            <translation>Etiquetas</translation>
        </message>
        <message>
            <source>Color</source>
            <translation>Color</translation>
        </message>
    </context>
    <context>
        <name>PackPlanPreview</name>
        <message>
            <source>Rendered with default/sample values</source>
            <translation>Renderizado con valores de ejemplo</translation>
        </message>
    </context>
    <context>
        <name>PackPlanFormBody</name>
        <message>
            <source>Template markup in: %1. Editing these fields here replaces their markup.</source>
            <translation>Marcado de plantilla en: %1. Editar estos campos aquí reemplaza su marcado.</translation>
        </message>
        <message>
            <source>Triggers</source>
            <translation>Disparadores</translation>
        </message>
        <message>
            <source>Add Trigger</source>
            <translation>Agregar Disparador</translation>
        </message>
        <message>
            <source>Except</source>
            <translation>Excepto</translation>
        </message>
        <message>
            <source>Tags</source>
            <translation>Etiquetas</translation>
        </message>
    </context>
    <context>
        <name>PackStartTimeDialog</name>
        <message>
            <source>Start Time</source>
            <translation>Hora de inicio</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>Confirmar</translation>
        </message>
    </context>
    <context>
        <name>PlansPage</name>
        <message>
            <source>Add Category</source>
            <translation>Agregar Categoría</translation>
        </message>
        <message>
            <source>Edit Category</source>
            <translation>Editar Categoría</translation>
        </message>
        <message>
            <source>Multi-Select</source>
            <translation>Selección múltiple</translation>
        </message>
        <message>
            <source>Import plan</source>
            <translation>Importar plan</translation>
        </message>
        <message>
            <source>Export plan</source>
            <translation>Exportar plan</translation>
        </message>
        <message>
            <source>New Plan</source>
            <translation>Nuevo plan</translation>
        </message>
        <message>
            <source>Open navigation menu</source>
            <translation>Abrir el menú de navegación</translation>
        </message>
        <message>
            <source>Filter</source>
            <translation>Filtrar</translation>
        </message>
        <message>
            <source>More</source>
            <translation>Más</translation>
        </message>
    </context>
    <context>
        <name>zmk::PlansPageModel</name>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>My Plans</source>
            <translation>Mis planes</translation>
        </message>
        <message>
            <source>Invalid JSON format</source>
            <translation>Formato JSON no válido</translation>
        </message>
        <message>
            <source>Import failed</source>
            <translation>Error al importar</translation>
        </message>
        <message>
            <source>Import Plan</source>
            <translation>Importar plan</translation>
        </message>
        <message>
            <source>Paste plan JSON here</source>
            <translation>Pega aquí el JSON del plan</translation>
        </message>
        <message>
            <source>Import</source>
            <translation>Importar</translation>
        </message>
        <message>
            <source>Copied to clipboard</source>
            <translation>Copiado al portapapeles</translation>
        </message>
    </context>
    <context>
        <name>PlanSelectionPage</name>
        <message>
            <source>Back</source>
            <translation>Atrás</translation>
        </message>
        <message>
            <source>Select All</source>
            <translation>Seleccionar todo</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Eliminar</translation>
        </message>
    </context>
    <context>
        <name>zmk::PlanSelectionModel</name>
        <message>
            <source>1 plan</source>
            <translation>1 plan</translation>
        </message>
        <message>
            <source>%1 plans</source>
            <translation>%1 planes</translation>
        </message>
        <message>
            <source>Are you sure you want to delete %1?</source>
            <translation>¿Estás seguro de que quieres eliminar %1?</translation>
        </message>
        <message>
            <source>Delete Plan</source>
            <translation>Eliminar Plan</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Eliminar</translation>
        </message>
    </context>
    <context>
        <name>PlanCategoryEditor</name>
        <message>
            <source>Add Category</source>
            <translation>Agregar Categoría</translation>
        </message>
        <message>
            <source>Edit Category</source>
            <translation>Editar Categoría</translation>
        </message>
        <message>
            <source>Delete Category</source>
            <translation>Eliminar Categoría</translation>
        </message>
        <message>
            <source>Are you sure you want to delete &quot;%1&quot;?</source>
            <translation>¿Seguro que quieres eliminar &quot;%1&quot;?</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Nombre</translation>
        </message>
        <message>
            <source>Description (optional)</source>
            <translation>Descripción (opcional)</translation>
        </message>
        <message>
            <source>Sequence</source>
            <translation>Orden</translation>
        </message>
        <message>
            <source>Plan Packs</source>
            <translation>Paquetes de planes</translation>
        </message>
        <message>
            <source>Cannot be changed once set</source>
            <translation>No se puede cambiar una vez establecido</translation>
        </message>
        <message>
            <source>Variables</source>
            <translation>Variables</translation>
        </message>
        <message>
            <source>Optional variables (%1)</source>
            <translation>Variables opcionales (%1)</translation>
        </message>
        <message>
            <source>Some required options are empty. This plan pack will not participate in task generation.</source>
            <translation>Algunas opciones obligatorias están vacías. Este paquete de planes no participará en la generación de tareas.</translation>
        </message>
        <message>
            <source>Disabled</source>
            <translation>Desactivado</translation>
        </message>
        <message>
            <source>Enabled</source>
            <translation>Activado</translation>
        </message>
        <message>
            <source>All plans in this category will not participate in task generation</source>
            <translation>Ningún plan de esta categoría participará en la generación de tareas</translation>
        </message>
    </context>
    <context>
        <name>PlanCatgEditState</name>
        <message>
            <source>Category name cannot be empty</source>
            <translation>El nombre de la categoría no puede estar vacío</translation>
        </message>
    </context>
    <context>
        <name>RecentChangesSection</name>
        <message>
            <source>Recent Changes</source>
            <translation>Cambios recientes</translation>
        </message>
        <message>
            <source>Today&apos;s Initial</source>
            <translation>Valor inicial de hoy</translation>
        </message>
        <message>
            <source>Today&apos;s Change</source>
            <translation>Cambio de hoy</translation>
        </message>
        <message>
            <source>Balance</source>
            <translation>Equilibrio</translation>
        </message>
    </context>
    <context>
        <name>ProgressLogsPage</name>
        <message>
            <source>Back</source>
            <translation>Atrás</translation>
        </message>
        <message>
            <source>Change Log</source>
            <translation>Registro de cambios</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Net Change</source>
            <translation>Cambio Neto</translation>
        </message>
        <message>
            <source>Balance</source>
            <translation>Equilibrio</translation>
        </message>
        <message>
            <source>Total Completed</source>
            <translation>Completado total</translation>
        </message>
        <message>
            <source>Daily Completed</source>
            <translation>Completado diario</translation>
        </message>
        <message>
            <source>No change logs</source>
            <translation>No hay registros de cambios</translation>
        </message>
    </context>
    <context>
        <name>RelatedPlansCard</name>
        <message>
            <source>Related Plans</source>
            <translation>Planes relacionados</translation>
        </message>
        <message>
            <source>Plans</source>
            <translation>Planes</translation>
        </message>
        <message>
            <source>Total Time</source>
            <translation>Tiempo total</translation>
        </message>
    </context>
    <context>
        <name>RelatedPlansPage</name>
        <message>
            <source>Back</source>
            <translation>Atrás</translation>
        </message>
        <message>
            <source>Related Plans</source>
            <translation>Planes relacionados</translation>
        </message>
        <message>
            <source>No related plans</source>
            <translation>No hay planes relacionados</translation>
        </message>
        <message>
            <source>Planned</source>
            <translation>Planificado</translation>
        </message>
        <message>
            <source>Proposed</source>
            <translation>Propuesto</translation>
        </message>
    </context>
    <context>
        <name>MoreSection</name>
        <message>
            <source>More</source>
            <translation>Más</translation>
        </message>
        <message>
            <source>View Related Things</source>
            <translation>Ver cosas relacionadas</translation>
        </message>
    </context>
    <context>
        <name>PlanTriggerHeader</name>
        <message>
            <source>Triggers</source>
            <translation>Disparadores</translation>
        </message>
        <message>
            <source>Add Trigger</source>
            <translation>Agregar Disparador</translation>
        </message>
        <message>
            <source>Match any</source>
            <translation>Coincidir con cualquiera</translation>
        </message>
        <message>
            <source>Match all</source>
            <translation>Coincidir con todos</translation>
        </message>
    </context>
    <context>
        <name>PlanCategoryField</name>
        <message>
            <source>Category</source>
            <translation>Categoría</translation>
        </message>
        <message>
            <source>Uncategorized</source>
            <translation>Sin categoría</translation>
        </message>
    </context>
    <context>
        <name>PlanDetailsMore</name>
        <message>
            <source>More</source>
            <translation>Más</translation>
        </message>
    </context>
    <context>
        <name>PlanReminderWarning</name>
        <message>
            <source>This plan will not remind you because:</source>
            <translation>Este plan no te recordará porque:</translation>
        </message>
        <message>
            <source>Start time is not a specific time</source>
            <translation>La hora de inicio no es una hora concreta</translation>
        </message>
    </context>
    <context>
        <name>WidgetAddTaskPage</name>
        <message>
            <source>New Task</source>
            <translation>Nueva Tarea</translation>
        </message>
    </context>
    <context>
        <name>SyncDashboardPage</name>
        <message>
            <source>Back</source>
            <translation>Atrás</translation>
        </message>
        <message>
            <source>Sync</source>
            <translation>Sincronizar</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Datos</translation>
        </message>
        <message>
            <source>Data you delete on this device can still occupy cloud sync space. Tap to notify the server to clean up that deleted data and reduce the sync space used.</source>
            <translation>Los datos que elimina en este dispositivo aún pueden ocupar espacio de sincronización en la nube. Pulse para avisar al servidor de que limpie esos datos eliminados y reduzca el espacio de sincronización usado.</translation>
        </message>
        <message>
            <source>Free up sync space</source>
            <translation>Liberar espacio de sincronización</translation>
        </message>
        <message>
            <source>Conflicts</source>
            <translation>Conflictos</translation>
        </message>
        <message>
            <source>No conflicts</source>
            <translation>Sin conflictos</translation>
        </message>
        <message>
            <source>Tasks</source>
            <translation>Tareas</translation>
        </message>
        <message>
            <source>Plans &amp; Progress</source>
            <translation>Planes y progreso</translation>
        </message>
        <message>
            <source>Other</source>
            <translation>Otros</translation>
        </message>
    </context>
    <context>
        <name>SyncAccountCard</name>
        <message>
            <source>Sync space used</source>
            <translation>Espacio de sincronización usado</translation>
        </message>
        <message>
            <source>Role</source>
            <translation>Rol</translation>
        </message>
        <message>
            <source>Identity</source>
            <translation>Identidad</translation>
        </message>
        <message>
            <source>Devices</source>
            <translation>Dispositivos</translation>
        </message>
        <message>
            <source>Enable Sync</source>
            <translation>Activar sincronización</translation>
        </message>
        <message>
            <source>Decrypt Data</source>
            <translation>Descifrar datos</translation>
        </message>
        <message>
            <source>Start sync</source>
            <translation>Iniciar sincronización</translation>
        </message>
    </context>
    <context>
        <name>SyncDashboardLink</name>
        <message>
            <source>Sync Dashboard</source>
            <translation>Panel de sincronización</translation>
        </message>
    </context>
    <context>
        <name>EncryptionKeySection</name>
        <message>
            <source>Encryption Key</source>
            <translation>Clave de cifrado</translation>
        </message>
        <message>
            <source>Add Key</source>
            <translation>Añadir clave</translation>
        </message>
        <message>
            <source>Delete Key</source>
            <translation>Eliminar clave</translation>
        </message>
        <message>
            <source>Copy Key</source>
            <translation>Copiar clave</translation>
        </message>
        <message>
            <source>Enter Key</source>
            <translation>Introducir clave</translation>
        </message>
        <message>
            <source>The stored encryption key could not be read. Sync uploads nothing until you enter the key again.</source>
            <translation>No se pudo leer la clave de cifrado guardada. La sincronización no sube nada hasta que vuelvas a introducir la clave.</translation>
        </message>
    </context>
    <context>
        <name>AddKeyDialog</name>
        <message>
            <source>Add Key</source>
            <translation>Añadir clave</translation>
        </message>
        <message>
            <source>Enter a key below, or generate a new one.</source>
            <translation>Introduce una clave abajo o genera una nueva.</translation>
        </message>
        <message>
            <source>Key</source>
            <translation>Clave</translation>
        </message>
        <message>
            <source>Enter key</source>
            <translation>Introduce la clave</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>Generate</source>
            <translation>Generar</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>Aceptar</translation>
        </message>
    </context>
    <context>
        <name>MasterKeyActions</name>
        <message>
            <source>A key is already set. Delete it before adding another one.</source>
            <translation>Ya hay una clave. Elimínala antes de añadir otra.</translation>
        </message>
        <message>
            <source>Delete Key</source>
            <translation>Eliminar clave</translation>
        </message>
        <message>
            <source>After deletion, encrypted data cannot be decrypted. Are you sure you want to delete?</source>
            <translation>Tras eliminarla, los datos cifrados no se podrán descifrar. ¿Seguro que quieres eliminarla?</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Eliminar</translation>
        </message>
        <message>
            <source>Copied to clipboard</source>
            <translation>Copiado al portapapeles</translation>
        </message>
    </context>
    <context>
        <name>AccountPage</name>
        <message>
            <source>Back</source>
            <translation>Atrás</translation>
        </message>
        <message>
            <source>Not logged in</source>
            <translation>Sin iniciar sesión</translation>
        </message>
        <message>
            <source>Hi, %1!</source>
            <translation>¡Hola, %1!</translation>
        </message>
        <message>
            <source>Tap to log in</source>
            <translation>Toca para iniciar sesión</translation>
        </message>
        <message>
            <source>Sign in with Account</source>
            <translation>Iniciar sesión con cuenta</translation>
        </message>
        <message>
            <source>Email not verified</source>
            <translation>Correo no verificado</translation>
        </message>
        <message>
            <source>Please check your inbox and click the verification link. If you need a new email, visit the website to resend.</source>
            <translation>Revisa tu bandeja de entrada y pulsa el enlace de verificación. Si necesitas un correo nuevo, visita el sitio web para reenviarlo.</translation>
        </message>
        <message>
            <source>Logout</source>
            <translation>Cerrar sesión</translation>
        </message>
        <message>
            <source>Delete Account</source>
            <translation>Eliminar cuenta</translation>
        </message>
    </context>
    <context>
        <name>SyncEngine</name>
        <message>
            <source>The stored encryption key could not be read. Nothing is uploaded until you enter the key again.</source>
            <translation>No se pudo leer la clave de cifrado guardada. No se sube nada hasta que vuelvas a introducir la clave.</translation>
        </message>
    </context>
</TS>
