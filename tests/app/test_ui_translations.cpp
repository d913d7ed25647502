// The texts whose translations the program fixes in all four languages, read from the translation files that the
// build compiles into the program: one row per English source text, with the context where one text has different
// translations on different screens. A row without a context holds for every context that has the text, except the
// contexts that a row of their own names; a text also used on screens that give it a translation of their own (a
// Spanish "Ninguna" that agrees with its noun) lists its contexts one by one.
#include <QFile>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// One expected text in three languages; English needs no column because it is the source. The rows
// fill the fields by position and all of them are const char pointers, so two swapped columns
// still compile and show up only as failed comparisons. The literals are UTF-8 and have to go
// through QString::fromUtf8 before they are compared.
struct Row
{
    // Looked up as an exact key, so it has to repeat the source text of the translation file
    // character for character: the trailing space of "Sync error: ", the %1 of "Rings at %1" and
    // the dots of "One description per line..." all count. Quotation marks are written plainly,
    // since the XML reader has already resolved its escapes.
    const char *source;
    // Compared with the whole context name, including a namespace, as in "zmk::MyDayModel". A
    // misspelt name matches no message, so its row fails for having checked nothing; it also no
    // longer keeps the general row of the same source away from the context that was meant.
    const char *context; // nullptr: every context that has the source and no row of its own
    // The three translations are picked in the test by the first letter of the language code. A
    // further language needs a field here, a value in every row, a branch in that choice and an
    // entry in the list of languages.
    const char *zh;
    const char *ja;
    const char *es;
};

// The order of the rows does not matter, because the contexts named by rows are collected before
// any row is checked. "Cancel" shows the usual split: TaskListRow expects "Anular" in Spanish,
// other contexts "Cancelar". A row with a context fills all three languages even where only one
// differs, as "Duration" does for Japanese. "None" has seven rows with a context and no general
// one, so a further context using it is not checked until it gets its own row. A long text split
// over several literals must keep the space at the join inside the quotes.
const Row rows[] = {
    {"Cancel", nullptr, "取消", "キャンセル", "Cancelar"},
    {"Cancel", "TaskListRow", "取消", "キャンセル", "Anular"},
    {"Confirm", nullptr, "确认", "確認", "Confirmar"},
    {"Clear", nullptr, "清除", "クリア", "Limpiar"},
    {"Variable Name", nullptr, "变量名", "変数名", "Nombre de la variable"},
    {"Start Time", nullptr, "开始时间", "開始時間", "Hora de inicio"},
    {"Content", nullptr, "内容", "内容", "Contenido"},
    {"Start Now", nullptr, "立即开始", "今すぐ開始", "Comenzar Ahora"},
    {"Adjust", nullptr, "调整", "調整", "Ajustar"},
    {"Stop", nullptr, "结束", "終了", "Finalizar"},
    {"Complete", nullptr, "完成", "完了", "Completar"},
    {"Modify Duration", nullptr, "修改时长", "時間を変更", "Modificar Duración"},
    {"Pause", nullptr, "暂停", "一時停止", "Pausa"},
    {"Resume", nullptr, "恢复", "再開", "Reanudar"},
    {"Continue", nullptr, "继续", "続行", "Continuar"},
    {"Continue after countdown", nullptr, "倒计时结束后继续", "カウントダウン後に継続",
     "Continuar tras la cuenta regresiva"},
    {"Switch to count up", nullptr, "切换正计时", "カウントアップへ切替", "Cambiar a contar hacia adelante"},
    {"Switch to count down", nullptr, "切换倒计时", "カウントダウンへ切替", "Cambiar a cuenta regresiva"},
    {"Will start counting up", nullptr, "将开始正计时", "カウントアップを開始します",
     "Empezará a contar hacia adelante"},
    {"My Day", nullptr, "我的一天", "今日のタスク", "Mi Día"},
    {"My Task", nullptr, "我的任务", "マイタスク", "Mi Tarea"},
    {"Unscheduled Tasks", nullptr, "未指定日期任务", "未スケジュールのタスク", "Tareas sin programar"},
    {"Select Date", nullptr, "选择日期", "日付を選択", "Seleccionar fecha"},
    {"Yesterday", nullptr, "昨天", "昨日", "Ayer"},
    {"Today", nullptr, "今天", "今日", "Hoy"},
    {"Tomorrow", nullptr, "明天", "明日", "Mañana"},
    {"Select other date", nullptr, "选择其他日期", "別の日付を選択", "Seleccionar otra fecha"},
    {"OK", nullptr, "确定", "OK", "Aceptar"},
    {"Add a Task", nullptr, "添加任务", "タスクを追加", "Agregar una Tarea"},
    {"New Task", "MyTaskPage", "新任务", "新しいタスク", "Nueva Tarea"},
    {"New Task", "RelationshipSection", "新任务", "新しいタスク", "Nueva Tarea"},
    {"New Task", "WidgetAddTaskPage", "新任务", "新しいタスク", "Nueva Tarea"},
    {"Connection timeout. Please try again.", nullptr, "连接超时，请重试。",
     "接続がタイムアウトしました。もう一度お試しください。",
     "Tiempo de conexión agotado. Por favor, inténtalo de nuevo."},
    {"Network error. Please check your connection.", nullptr, "网络错误，请检查网络连接。",
     "ネットワークエラーです。接続を確認してください。", "Error de red. Por favor, verifica tu conexión."},
    {"Error", nullptr, "错误", "エラー", "Error"},
    {"Task", nullptr, "任务", "タスク", "Tarea"},
    {"No tasks for today", nullptr, "今天没有任务", "今日のタスクはありません", "No hay tareas para hoy"},
    {"No Date", nullptr, "无日期", "日付なし", "Sin fecha"},
    {"Delete Task", "TaskSelectionPage", "删除任务", "タスクを削除", "Eliminar Tarea"},
    {"Delete Task", "zmk::EditorActionsState", "删除任务", "タスクを削除", "Eliminar Tarea"},
    {"Delete", nullptr, "删除", "削除", "Eliminar"},
    {"More", nullptr, "更多", "その他", "Más"},
    {"As preset task", nullptr, "作为预设任务", "プリセットタスクとして", "Como tarea preestablecida"},
    {"Which Day", nullptr, "对应日期", "どの曜日", "Qué Día"},
    {"Update At", nullptr, "更新时间", "更新時刻", "Actualizado el"},
    {"Create At", nullptr, "创建时间", "作成時刻", "Creado el"},
    {"Del Forever", nullptr, "永久删除", "完全に削除", "Eliminar permanentemente"},
    {"Restore", nullptr, "恢复", "復元", "Restaurar"},
    {"Copy", nullptr, "复制", "コピー", "Copiar"},
    {"Abandon", nullptr, "放弃", "放棄", "Abandonar"},
    {"Next Day", nullptr, "次日", "翌日", "Día siguiente"},
    {"Materialize", nullptr, "实化", "実体化", "Materializar"},
    {"Sub Tasks", nullptr, "子任务", "サブタスク", "Subtareas"},
    {"Reminder", nullptr, "提醒", "リマインダー", "Recordatorio"},
    {"Show in banner", nullptr, "在横幅显示", "バナーに表示", "Mostrar en banner"},
    {"Hide", nullptr, "隐藏", "非表示", "Ocultar"},
    {"Select color", nullptr, "选择颜色", "色を選択", "Seleccionar color"},
    {"Copy Plan", nullptr, "复制计划", "計画をコピー", "Copiar Plan"},
    {"Edit Plan", nullptr, "编辑计划", "計画を編集", "Editar Plan"},
    {"Delete Plan", nullptr, "删除计划", "計画を削除", "Eliminar Plan"},
    {"Triggers", nullptr, "触发器", "トリガー", "Disparadores"},
    {"Match any", nullptr, "任一匹配", "いずれかに一致", "Coincidir con cualquiera"},
    {"Match all", nullptr, "全部匹配", "すべてに一致", "Coincidir con todos"},
    {"Except", nullptr, "排除", "除外", "Excepto"},
    {"Tags", nullptr, "标签", "タグ", "Etiquetas"},
    {"Comment", nullptr, "备注", "コメント", "Comentario"},
    {"This plan will not remind you because:", nullptr, "当前计划不会到点提醒，因为：",
     "この計画はリマインドされません。理由：", "Este plan no te recordará porque:"},
    {"Start time is not a specific time", nullptr, "开始时间不是具体时间", "開始時間が具体的な時刻ではありません",
     "La hora de inicio no es una hora concreta"},
    {"Change Description Source", nullptr, "切换描述来源", "説明のソースを切り替え",
     "Cambiar origen de la descripción"},
    {"Export plan", nullptr, "导出计划", "計画をエクスポート", "Exportar plan"},
    {"Category", nullptr, "分类", "カテゴリ", "Categoría"},
    {"Uncategorized", nullptr, "未分类", "未分類", "Sin categoría"},
    {"Copied to clipboard", nullptr, "已复制到剪贴板", "クリップボードにコピーしました", "Copiado al portapapeles"},
    {"Add Trigger", nullptr, "添加触发器", "トリガーを追加", "Agregar Disparador"},
    {"Edit Trigger", nullptr, "编辑触发器", "トリガーを編集", "Editar Disparador"},
    {"Save", nullptr, "保存", "保存", "Guardar"},
    {"Daily", nullptr, "每日", "毎日", "Diario"},
    {"Weekly", nullptr, "每周", "毎週", "Semanal"},
    {"Monthly", nullptr, "每月", "毎月", "Mensual"},
    {"Yearly", nullptr, "每年", "毎年", "Anual"},
    {"What If", nullptr, "条件", "条件", "Qué Si"},
    {"e.g., ", nullptr, "如", "例：", "ej. "},
    {"Plan Controls", nullptr, "计划控制", "計画コントロール", "Controles del plan"},
    {"Enabled", nullptr, "启用", "有効", "Activado"},
    {"Disabled", nullptr, "停用", "無効", "Desactivado"},
    {"Plan will not execute", nullptr, "计划不会执行", "計画は実行されません", "El plan no se ejecutará"},
    {"Max Count", nullptr, "最大次数", "最大回数", "Cantidad máxima"},
    {"No limit", nullptr, "无次数限制", "制限なし", "Sin límite"},
    {"Sleep", nullptr, "睡眠次数", "スリープ", "Pausa"},
    {"No sleep", nullptr, "不睡眠", "スリープなし", "Sin pausa"},
    {"Delay If", nullptr, "于此时延迟", "遅延条件", "Retrasar si"},
    {"Start If", nullptr, "于此时开始", "開始条件", "Iniciar si"},
    {"Stop If", nullptr, "于此时停止", "停止条件", "Detener si"},
    {"Delete If", nullptr, "于此时删除", "削除条件", "Eliminar si"},
    {"after", nullptr, "之后", "後", "después"},
    {"before", nullptr, "之前", "前", "antes"},
    {"tags", nullptr, "标签", "タグ", "etiqueta"},
    {"Search", nullptr, "搜索", "検索", "Buscar"},
    {"Tag cannot be empty", nullptr, "tag 不能为空", "タグを入力してください", "La etiqueta no puede estar vacía"},
    {"day", nullptr, "天", "日", "día"},
    {"on", nullptr, "正数", "正の数", "en"},
    {"last", nullptr, "倒数", "倒数", "último"},
    {"Condition", nullptr, "条件", "条件", "Condición"},
    {"Date", nullptr, "日期", "日付", "Fecha"},
    {"immediately", nullptr, "立即", "即時", "inmediatamente"},
    {"Source", nullptr, "来源", "ソース", "Origen"},
    {"Internal", nullptr, "内部", "内部", "Interno"},
    {"Clippings", nullptr, "摘录", "クリップ", "Recortes"},
    {"Format", nullptr, "格式", "形式", "Formato"},
    {"Switch to Single Line", nullptr, "切换为单行", "単一行に切り替え", "Cambiar a línea única"},
    {"Switch to Multi-line", nullptr, "切换为多行", "複数行に切り替え", "Cambiar a múltiples líneas"},
    {"Description", nullptr, "描述", "説明", "Descripción"},
    {"Edit", nullptr, "编辑", "編集", "Editar"},
    {"Enter description", nullptr, "输入描述", "説明を入力", "Ingresar descripción"},
    {"e.g. prefix text {{ content }}", nullptr, "如：前缀文本 {{ content }}", "例: 接頭辞テキスト {{ content }}",
     "p. ej. texto prefijo {{ content }}"},
    {"Current", nullptr, "当前项", "現在", "Actual"},
    {"Expand", nullptr, "展开", "展開", "Expandir"},
    {"Collapse", nullptr, "收起", "折りたたむ", "Colapsar"},
    {"Import Multiple", nullptr, "导入多个", "複数インポート", "Importar múltiples"},
    {"One description per line...", nullptr, "每行一个描述...", "1行に1つの説明...", "Una descripción por línea..."},
    {"From File", nullptr, "从文件", "ファイルから", "Desde archivo"},
    {"Add Tag", nullptr, "添加标签", "タグを追加", "Agregar Etiqueta"},
    {"Add", nullptr, "添加", "追加", "Agregar"},
    {"Separator", nullptr, "分隔符", "区切り文字", "Separador"},
    {"Import Plan Pack", nullptr, "导入计划包", "プランパックをインポート", "Importar paquete de planes"},
    {"Export Plan Pack", nullptr, "导出计划包", "プランパックをエクスポート", "Exportar paquete de planes"},
    {"Paste plan pack JSON or YAML here", nullptr, "在此粘贴计划包 JSON 或 YAML",
     "ここにプランパックの JSON または YAML を貼り付け", "Pega aquí el JSON o YAML del paquete de planes"},
    {"Import", nullptr, "导入", "インポート", "Importar"},
    {"Invalid YAML/JSON", nullptr, "YAML/JSON 格式有误", "YAML/JSON が不正です", "YAML/JSON no válido"},
    {"Import failed", nullptr, "导入失败", "インポートに失敗しました", "Error al importar"},
    {"Export saved to file", nullptr, "导出已保存到文件", "エクスポートをファイルに保存しました",
     "Exportación guardada en archivo"},
    {"Plan Packs", nullptr, "计划包", "プランパック", "Paquetes de planes"},
    {"New Plan Pack", nullptr, "新建计划包", "プランパックを作成", "Nuevo paquete de planes"},
    {"Name", nullptr, "名称", "名前", "Nombre"},
    {"No plan packs yet. Use the top-right menu to create one.", nullptr, "还没有计划包，通过右上角菜单新建一个。",
     "プランパックがありません。右上のメニューから作成してください。",
     "Aún no hay paquetes de planes. Usa el menú superior derecho para crear uno."},
    {"Edit Plan Pack", nullptr, "编辑计划包", "プランパックを編集", "Editar paquete de planes"},
    {"Delete Plan Pack", nullptr, "删除计划包", "プランパックを削除", "Eliminar paquete de planes"},
    {"Metadata", nullptr, "元数据", "メタデータ", "Metadatos"},
    {"Format Version", nullptr, "格式版本", "フォーマットバージョン", "Versión de formato"},
    {"Package Version", nullptr, "包版本", "パッケージバージョン", "Versión del paquete"},
    {"Author", nullptr, "作者", "作成者", "Autor"},
    {"You", nullptr, "你", "あなた", "Tú"},
    {"Idempotent", nullptr, "幂等", "冪等", "Idempotente"},
    {"Not idempotent", nullptr, "非幂等", "非冪等", "No idempotente"},
    {"No matter how many times it is inferred, the plan itself never changes.", nullptr,
     "不管被推理多少次，计划本身始终不变", "何度推論されても、プラン自体は変わりません。",
     "No importa cuántas veces se infiera; el plan en sí nunca cambia."},
    {"Plan", nullptr, "计划", "計画", "Plan"},
    {"YAML", nullptr, "YAML", "YAML", "YAML"},
    {"Form", nullptr, "表单", "フォーム", "Formulario"},
    {"Remove null keys", nullptr, "删除空值键", "null のキーを削除", "Eliminar claves nulas"},
    {"Fill missing keys", nullptr, "补全缺失键", "不足しているキーを補完", "Completar claves faltantes"},
    {"Variables", nullptr, "变量", "変数", "Variables"},
    {"Add Variable", nullptr, "添加变量", "変数を追加", "Añadir variable"},
    {"Default", nullptr, "默认值", "既定値", "Valor por defecto"},
    {"Plans", nullptr, "计划", "プラン", "Planes"},
    {"Plans", "RelatedPlansCard", "计划数", "計画数", "Planes"},
    {"Add Plan", nullptr, "添加计划", "プランを追加", "Añadir plan"},
    {"Plan is empty", nullptr, "计划为空", "プランが空です", "El plan está vacío"},
    {"String", nullptr, "字符串", "文字列", "Cadena"},
    {"Integer", nullptr, "整数", "整数", "Entero"},
    {"Boolean", nullptr, "布尔值", "真偽値", "Booleano"},
    {"Duration", nullptr, "时长", "所要時間", "Duración"},
    {"Duration", "VariableTypeNames", "时长", "期間", "Duración"},
    {"Time", nullptr, "时间", "時間", "Hora"},
    {"Time", "VariableTypeNames", "时间", "時刻", "Hora"},
    {"Variable", nullptr, "变量", "変数", "Variable"},
    {"Delete Variable", nullptr, "删除变量", "変数を削除", "Eliminar variable"},
    {"Type", nullptr, "类型", "型", "Tipo"},
    {"Required", nullptr, "必填", "必須", "Obligatorio"},
    {"Color", nullptr, "颜色", "色", "Color"},
    {"Rendered with default/sample values", nullptr, "变量按默认值/示例值渲染后", "変数をサンプル値でレンダリング",
     "Renderizado con valores de ejemplo"},
    {"Public Tags", nullptr, "公开标签", "公開タグ", "Etiquetas públicas"},
    {"Add Public Tag", nullptr, "添加公开标签", "公開タグを追加", "Añadir etiqueta pública"},
    {"Public Tag", nullptr, "公开标签", "公開タグ", "Etiqueta pública"},
    {"Tag Name", nullptr, "标签名", "タグ名", "Nombre de la etiqueta"},
    {"Unspecified", nullptr, "未指定", "未指定", "Sin especificar"},
    {"Sub Plans", nullptr, "子计划", "サブ計画", "Subplanes"},
    {"Version", nullptr, "版本", "バージョン", "Versión"},
    {"Add Category", nullptr, "添加分类", "カテゴリを追加", "Agregar Categoría"},
    {"Edit Category", nullptr, "编辑分类", "カテゴリを編集", "Editar Categoría"},
    {"None", "NewItemSheet", "无", "なし", "Ninguno"},
    {"None", "ParentTile", "无", "なし", "Ninguno"},
    {"None", "RelationshipSection", "无", "なし", "Ninguno"},
    {"None", "SelectDialog", "无", "なし", "Ninguno"},
    {"None", "SelectionTile", "无", "なし", "Ninguno"},
    {"None", "TransferTargetDialog", "无", "なし", "Ninguno"},
    {"None", "zmk::PackChoicesModel", "无", "なし", "Ninguno"},
    {"A clipping with the same content already exists.", nullptr, "已存在内容相同的摘录。",
     "同じ内容のクリップが既に存在します。", "Ya existe un recorte con el mismo contenido."},
    {"Deduplicate", nullptr, "去重", "重複チェック", "Deduplicar"},
    {"Fetch title", nullptr, "获取标题", "タイトルを取得", "Obtener título"},
    {"Balance Transfer", nullptr, "平衡度转移", "残高の移行", "Transferir saldo"},
    {"Transfer Amount", nullptr, "转移额度", "移行量", "Cantidad a Transferir"},
    {"Transfer All", nullptr, "转移全部", "すべて移行", "Transferir todo"},
    {"Specify Manually", nullptr, "手动指定", "手動で指定", "Especificar manualmente"},
    {"Transfer to Account", nullptr, "转入账户", "移行先アカウント", "Transferir a Cuenta"},
    {"No progress account available to transfer to", nullptr, "没有可转入的进度账户",
     "移行できる進捗アカウントがありません", "No hay cuenta de progreso disponible para transferir"},
    {"Transfer amount cannot be zero", nullptr, "转移额度不能为零", "移行量を0にすることはできません",
     "La cantidad a transferir no puede ser cero"},
    {"Change Log", nullptr, "变更日志", "変更ログ", "Registro de cambios"},
    {"Net Change", nullptr, "区间变化", "変動", "Cambio Neto"},
    {"Balance", nullptr, "平衡度", "バランス", "Equilibrio"},
    {"Total Completed", nullptr, "总完成量", "総完了量", "Completado total"},
    {"Daily Completed", nullptr, "每日完成量", "毎日の完了量", "Completado diario"},
    {"No change logs", nullptr, "暂无变更记录", "変更ログはありません", "No hay registros de cambios"},
    {"Recent Changes", nullptr, "最近变更", "最近の変更", "Cambios recientes"},
    {"Today's Initial", nullptr, "今日初始值", "今日の初期値", "Valor inicial de hoy"},
    {"Today's Change", nullptr, "今日变化", "今日の変更", "Cambio de hoy"},
    {"Related Plans", nullptr, "关联计划", "関連する計画", "Planes relacionados"},
    {"Total Time", "RelatedPlansCard", "总耗时", "合計所要時間", "Tiempo total"},
    {"No related plans", nullptr, "暂无关联计划", "関連する計画はありません", "No hay planes relacionados"},
    {"Planned", nullptr, "计划", "予定", "Planificado"},
    {"Proposed", nullptr, "提议", "提案", "Propuesto"},
    {"View Related Things", nullptr, "查看相关的东西", "関連項目を表示", "Ver cosas relacionadas"},
    {"Progress Account", nullptr, "进度账户", "進捗アカウント", "Cuenta de progreso"},
    {"has plan", nullptr, "有计划", "計画あり", "tiene plan"},
    {"progress: ", nullptr, "进度：", "進捗: ", "progreso: "},
    {"has parent task", nullptr, "有父任务", "親タスクあり", "tiene tarea padre"},
    {"has parent plan", nullptr, "有父计划", "親計画あり", "tiene plan padre"},
    {"Progress Tracking", nullptr, "进度追踪", "進捗追跡", "Seguimiento de progreso"},
    {"Behind", nullptr, "拖欠", "遅れ", "Atrasado"},
    {"Ahead", nullptr, "超前", "進み", "Adelantado"},
    {"Saved", nullptr, "节省", "節約", "Guardado"},
    {"Over Budget", nullptr, "超支", "超過", "Excedido"},
    {"Progress", nullptr, "进度账户", "進捗", "Progreso"},
    {"Switch Mode", nullptr, "切换模式", "モードを切り替え", "Cambiar modo"},
    {"Switch Direction", nullptr, "切换方向", "方向を切り替え", "Cambiar dirección"},
    {"Adjust Total Completed", nullptr, "调整总完成量", "総完了量を調整", "Ajustar completado total"},
    {"Count", nullptr, "次数", "回数", "Conteo"},
    {"Hour", nullptr, "小时", "時間", "Hora"},
    {"Minute", nullptr, "分钟", "分", "Minuto"},
    {"Second", nullptr, "秒", "秒", "Segundo"},
    {"Custom Int", nullptr, "自定义整数", "カスタム整数", "Entero personalizado"},
    {"Custom Float", nullptr, "自定义浮点数", "カスタム浮動小数", "Flotante personalizado"},
    {"Task Duration Changed", nullptr, "任务时长变更", "タスク所要時間の変更", "Duración de tarea modificada"},
    {"Task Deleted", nullptr, "任务删除", "タスクが削除されました", "Tarea eliminada"},
    {"Task Copied", nullptr, "任务复制", "タスクがコピーされました", "Tarea copiada"},
    {"Task Restored", nullptr, "任务恢复", "タスクが復元されました", "Tarea restaurada"},
    {"Task Linked", nullptr, "任务关联", "タスクがリンクされました", "Tarea vinculada"},
    {"Task Unlinked", nullptr, "任务取消关联", "タスクのリンクが解除されました", "Tarea desvinculada"},
    {"Manual Adjust", nullptr, "手动调整", "手動調整", "Ajuste manual"},
    {"Revert", nullptr, "撤销", "取り消し", "Revertir"},
    {"Data will be encrypted during this upload", nullptr, "本次将会加密上传",
     "このアップロードではデータが暗号化されます", "Los datos se cifrarán durante esta subida"},
    {"No encryption key set. Data will NOT be encrypted during upload.", nullptr, "没有设置加密密钥，上传时将不会加密",
     "暗号化キーが設定されていません。アップロード時にデータは暗号化されません。",
     "No hay clave de cifrado. Los datos NO se cifrarán durante la subida."},
    {"Generate key and encrypt upload", nullptr, "生成加密密钥，然后加密上传", "キーを生成して暗号化アップロード",
     "Generar clave y cifrar subida"},
    {"Upload without encryption", nullptr, "不加密直接上传", "暗号化せずにアップロード", "Subir sin cifrar"},
    {"Sign in with Account", nullptr, "使用账号登录", "アカウントでログイン", "Iniciar sesión con cuenta"},
    {"Journal", nullptr, "流水账", "活動ログ", "Diario"},
    {"Export Journal", nullptr, "导出流水账", "ジャーナルをエクスポート", "Exportar Diario"},
    {"Reached the beginning", nullptr, "到头了", "ここが最初です", "Inicio alcanzado"},
    {"Reached the end", nullptr, "到底了", "ここまでです", "Fin alcanzado"},
    {"No tasks", nullptr, "无任务", "タスクなし", "Sin tareas"},
    {"Go to this day", nullptr, "进入这一天", "この日へ移動", "Ir a este día"},
    {"Tasks copied to clipboard", nullptr, "任务已复制到剪贴板", "タスクをクリップボードにコピーしました",
     "Tareas copiadas al portapapeles"},
    {"No tasks to export", nullptr, "没有可导出的任务", "エクスポートするタスクがありません",
     "No hay tareas para exportar"},
    {"No clippings yet. Create a category first, or add a clipping directly.", nullptr,
     "还没有摘录。可以先新建分类，或直接新增摘录。",
     "まだクリップがありません。まず分類を作成するか、クリップを直接追加してください。",
     "Aún no hay recortes. Crea una categoría primero o añade un recorte directamente."},
    {"New Clipping", nullptr, "新增摘录", "クリップを追加", "Nuevo recorte"},
    {"Export to Clipboard", nullptr, "导出到剪切板", "クリップボードへ書き出す", "Exportar al portapapeles"},
    {"Started fetching titles.", nullptr, "已开始获取标题。", "タイトルの取得を開始しました。",
     "Se empezaron a obtener los títulos."},
    {"No clippings here yet.", nullptr, "该分类下还没有摘录。", "この分類にはまだクリップがありません。",
     "Aún no hay recortes en esta categoría."},
    {"Used", nullptr, "消耗", "消耗", "Usado"},
    {"Number", nullptr, "数量", "数量", "Cantidad"},
    {"Batch import", nullptr, "批量导入", "一括インポート", "Importación por lotes"},
    {"One clipping per line", nullptr, "每行一条摘录", "1行につき1件のクリップ", "Un recorte por línea"},
    {"Edit Clipping", nullptr, "编辑摘录", "クリップを編集", "Editar recorte"},
    {"Open link", nullptr, "打开网址", "リンクを開く", "Abrir enlace"},
    {"Delete Category", nullptr, "删除分类", "カテゴリを削除", "Eliminar Categoría"},
    {"Seq", nullptr, "次序", "順序", "Orden"},
    {"Auto category rules", nullptr, "自动分类规则", "自動分類ルール", "Reglas de categoría automática"},
    {"One trigger word per line. New clippings whose content contains any of these are filed into this category "
     "automatically.",
     nullptr, "每行一个触发词；新摘录内容包含任意一个即自动归入本分类。",
     "1行に1つのキーワード。新規クリップの内容がいずれかを含むと、自動的にこの分類へ振り分けます。",
     "Una palabra clave por línea. Los recortes cuyo contenido contenga alguna de estas se clasificarán "
     "automáticamente en esta categoría."},
    {"Reject new clippings whose content already exists.", nullptr, "内容相同的摘录不再重复添加。",
     "同じ内容のクリップを重複して追加しない。", "No añadir recortes cuyo contenido ya exista."},
    {"Fetch the web page title for clippings that contain a link.", nullptr, "为包含网址的摘录自动获取网页标题。",
     "リンクを含むクリップのウェブページタイトルを取得します。",
     "Obtener el título de la página web de los recortes que contienen un enlace."},
    {"Enable Sync", "SyncAccountCard", "启用同步", "同期を有効化", "Activar sincronización"},
    {"Enable Sync", "zmk::SyncActions", "启用同步", "同期を有効化", "Activar sincronización"},
    {"Please enter your password to enable sync", nullptr, "请输入密码以启用同步功能",
     "同期を有効にするには、パスワードを入力してください", "Ingrese su contraseña para activar la sincronización"},
    {"Enable", nullptr, "开启", "有効にする", "Activar"},
    {"The maximum number of devices has been reached. Please delete other devices and try again.", nullptr,
     "设备数已达到上限，请删除其他设备后再重试。",
     "デバイス数の上限に達しました。他のデバイスを削除してから再試行してください。",
     "Se ha alcanzado el límite de dispositivos. Elimine otros dispositivos e inténtelo de nuevo."},
    {"Not connected to sync server", nullptr, "未连接同步服务器", "同期サーバーに接続していません",
     "No conectado al servidor de sincronización"},
    {"Local device removed", nullptr, "本地设备已删除", "ローカルデバイスを削除しました",
     "Dispositivo local eliminado"},
    {"Sync failed", nullptr, "同步失败", "同期失敗", "Sincronización fallida"},
    {"Requires full upload or full download first", nullptr, "需要先全量上传或全量下载",
     "最初に全量アップロードまたは全量ダウンロードが必要です", "Requiere una subida o descarga completa primero"},
    {"Sync successful", nullptr, "同步成功", "同期成功", "Sincronización exitosa"},
    {"Sync error: ", nullptr, "同步错误：", "同期エラー：", "Error de sincronización: "},
    {"This will download all data from the server and overwrite local data. Are you sure you want to continue?",
     nullptr, "这将从服务器下载所有数据并覆盖本地数据。确定要继续吗？",
     "サーバーからすべてのデータをダウンロードし、ローカルデータを上書きします。続行しますか？",
     "Esto descargará todos los datos del servidor y sobrescribirá los datos locales. ¿Está seguro de que desea "
     "continuar?"},
    {"No encryption key set. Data will NOT be decrypted after download.", nullptr,
     "没有设置加密密钥，下载后将不会自动解密",
     "暗号化キーが設定されていません。ダウンロード後にデータは復号されません。",
     "No hay clave de cifrado. Los datos NO se descifrarán después de la descarga."},
    {"Sync server URL is empty", nullptr, "同步服务器地址为空", "同期サーバーURLが空です",
     "La URL del servidor de sincronización está vacía"},
    {"Download successful", nullptr, "下载成功", "ダウンロードに成功しました", "Descarga exitosa"},
    {"Resolve Conflict", nullptr, "解决冲突", "競合を解決", "Resolver conflicto"},
    {"Use cloud data to override local? Local changes will be discarded.", nullptr,
     "用云端数据覆盖本地？本地修改将被丢弃。",
     "クラウドデータでローカルを上書きしますか？ローカルの変更は破棄されます。",
     "¿Usar datos de la nube para sobrescribir lo local? Los cambios locales se descartarán."},
    {"Use local data to override the cloud? Your local changes will be uploaded.", nullptr,
     "用本地数据覆盖云端？本地修改将上传到云端。",
     "ローカルデータでクラウドを上書きしますか？ローカルの変更がアップロードされます。",
     "¿Usar datos locales para sobrescribir la nube? Los cambios locales se subirán."},
    {"Failed to fetch cloud data.", nullptr, "获取云端数据失败。", "クラウドデータの取得に失敗しました。",
     "No se pudieron obtener los datos de la nube."},
    {"Failed to resolve the conflict.", nullptr, "解冲突失败。", "競合の解決に失敗しました。",
     "No se pudo resolver el conflicto."},
    {"The cloud has newer data. The display has been refreshed; please choose again.", nullptr,
     "云端有更新的数据，已刷新展示，请重新选择。",
     "クラウドに新しいデータがあります。表示を更新しました。もう一度選択してください。",
     "La nube tiene datos más nuevos. Se ha actualizado la vista; elija de nuevo."},
    {"Upload successful", nullptr, "上传成功", "アップロードに成功しました", "Subida exitosa"},
    {"No deleted data on this device to clean up.", nullptr, "本机没有已删除的数据需要清理",
     "この端末に整理すべき削除データはありません", "No hay datos borrados que limpiar en este dispositivo"},
    {"Cloud sync space cleanup requested", nullptr, "已通知云同步清理空间", "同期スペースの整理を依頼しました",
     "Limpieza de espacio solicitada"},
    {"Request failed. Check your network and try again.", nullptr, "通知失败，请检查网络后重试",
     "依頼に失敗しました。接続を確認して再試行してください。",
     "La solicitud falló. Revisa tu conexión e inténtalo de nuevo."},
    {"Duration synced to plan", nullptr, "耗时已同步到计划", "所要時間を計画に同期しました",
     "Duración sincronizada con el plan"},
    {"Failed to sync duration to plan", nullptr, "同步耗时到计划失败", "所要時間の計画への同期に失敗しました",
     "Error al sincronizar la duración con el plan"},
    // Texts with a value in them.
    {"New version available: ", nullptr, "新版本可用：", "新しいバージョンが利用可能：", "Nueva versión disponible: "},
    {"Rings at %1", nullptr, "在 %1 响铃", "%1 に鳴ります", "Suena a las %1"},
    {"Will count down from %1", nullptr, "将从 %1 开始倒计时", "%1 からカウントダウンを開始します",
     "Empezará a contar desde %1"},
    {"Will start counting up from %1", nullptr, "将从 %1 开始正计时", "%1 からカウントアップを開始します",
     "Empezará a contar hacia adelante desde %1"},
    {"File: %1", nullptr, "文件：%1", "ファイル：%1", "Archivo: %1"},
    {"Cannot exceed %1", nullptr, "不能大于 %1", "%1 を超えることはできません", "No puede superar %1"},
    {"Added %1 clippings", nullptr, "已添加 %1 条摘录", "%1 件のクリップを追加しました", "Se añadieron %1 recortes"},
    {"From plan %1", nullptr, "来自计划 %1", "プラン%1から", "Del plan %1"},
    {"Are you sure you want to delete %1?", "zmk::MyDayModel", "确定要删除 %1 吗？",
     "%1件のタスクを削除してもよろしいですか？", "¿Estás seguro de que quieres eliminar %1?"},
    {"Are you sure you want to set %1 to no date?", "zmk::MyDayModel", "确定要将 %1 设为无日期吗？",
     "%1件のタスクを日付なしに設定してもよろしいですか？", "¿Estás seguro de que quieres establecer %1 sin fecha?"},
    {"Are you sure you want to delete \"%1\"?", "zmk::ClippingEditModel", "确定要删除「%1」吗？",
     "「%1」を削除してもよろしいですか？", "¿Estás seguro de que quieres eliminar \"%1\"?"},
};

// What is kept of one message element of a translation file. The source text is not a member,
// because it is the key under which readMessages stores the message.
struct Message
{
    // Name of the context element around the message, copied when the message begins; empty if
    // that context gave no name before it.
    QString context;
    // The text as the file holds it, with placeholders such as %1 still in place, since nothing is
    // filled in here.
    QString translation;
    // True only when the translation element carries no type attribute. Any type, such as
    // "unfinished", leaves it false, and so does a message without a translation element; the test
    // then fails for a row that applies, even if the text itself is right.
    bool finished = false;
};

// The messages of one translation file by source text (messages with a disambiguation comment left out: no row
// names one).
QMultiHash<QString, Message> readMessages(const QString &language)
{
    // The folder macro has to expand to a string literal, because it is joined with the file name
    // at compile time. For "zh" the path ends in /zelmarik_zh.ts: this is the XML source of the
    // translations, so the test needs neither a QTranslator nor an application object.
    QFile file(QStringLiteral(ZMK_TRANSLATIONS_DIR "/zelmarik_") + language + QStringLiteral(".ts"));
    // An ASSERT cannot be used here, as it returns without a value and this function returns one.
    // After a failed open the reader finds nothing, the result stays empty, and the caller stops
    // on that.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    // A multi-hash, because one source text can occur in several contexts, each with its own
    // translation. In a plain QHash a later insert would replace the earlier message, and only one
    // context of "Cancel" would remain to be checked.
    QMultiHash<QString, Message> messages;
    // The reader keeps a pointer to the file and pulls data from it as the loop advances, so the
    // file must stay open and outlive it; declaring it after the file ensures that.
    QXmlStreamReader xml(&file);
    // Lives outside the loop because a context's name is read once and then applies to the
    // messages that follow it.
    QString context;
    // The loop steps token by token through what lies outside the messages; a message is consumed
    // as a whole by the inner loop. atEnd() is also true after a parse error, so a malformed file
    // ends the loop instead of keeping it running.
    while (!xml.atEnd()) {
        xml.readNext();
        // End tags, text and XML comments are passed over. The depth is not tracked: the three
        // element names below are enough to tell where the reader is.
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("context")) {
            // Forgets the previous name, so that messages of a context without a name are filed
            // under an empty one and not under the context before it.
            context.clear();
        } else if (xml.name() == QLatin1String("name")) {
            // Leaves the reader on the closing tag of the name, from where the next readNext()
            // goes on to the messages.
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // The parts are gathered in locals and stored only after the message has ended, so the
            // order of its child elements makes no difference.
            QString source;
            // Set by a comment element, which in this format tells apart equal sources within one
            // context. Notes for translators have other element names, such as extracomment, and
            // take the last branch, so they do not exclude a message.
            bool commented = false;
            // Starts as unfinished with an empty text, which is what remains if no translation
            // element follows.
            Message message{context, {}, false};
            // readNextStartElement() returns false at the next end tag, which is taken as the end
            // of the message. So each branch has to consume its child up to the child's own end
            // tag. If a location element were left unread, its end tag would stop this loop early,
            // and a source after it would be missed.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    // Entities are resolved while reading, so an escaped quotation mark in the
                    // file becomes the plain character that the table uses.
                    source = xml.readElementText();
                } else if (xml.name() == QLatin1String("comment")) {
                    commented = true;
                    // Only the presence of the comment matters, but its text and end tag still
                    // have to be passed.
                    xml.skipCurrentElement();
                } else if (xml.name() == QLatin1String("translation")) {
                    // Read before the text, because readElementText() moves the reader on and the
                    // attributes belong to the current start tag. The value is copied into a
                    // QString for the same reason.
                    const QString type = xml.attributes().value(QLatin1String("type")).toString();
                    message.finished = type.isEmpty();
                    // Including child elements lets a translation with nested elements, such as
                    // the plural forms in numerusform, be read as one joined text. The default
                    // mode would raise a parse error at the first nested element, and the rest of
                    // the file would be lost.
                    message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                } else {
                    // Skips children that are not needed here, such as location, together with
                    // anything nested in them.
                    xml.skipCurrentElement();
                }
            }
            // Rows have no field for a disambiguation comment. If a commented message were stored,
            // it would be held to the general text of its source although it may rightly have a
            // different one.
            if (!commented)
                messages.insert(source, message);
        }
    }
    // Looked at after the loop, since atEnd() does not tell a complete file from a broken one. The
    // messages read before an error are still returned, so the rows are checked against them and
    // this failure explains those that find nothing.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// Reads each language's file once and walks the whole table over it. Mismatches are reported with
// EXPECT, so a single run lists every row that deviates; only a file that yields no messages ends
// the test.
TEST(UiTranslations, TheFixedTextsInEachLanguage)
{
    // Built completely before the first check, so a general row gives way to a row with a context
    // wherever the two stand in the table. For "Cancel" the set is {TaskListRow}, for "Time"
    // {VariableTypeNames}.
    QHash<QString, QSet<QString>> ownRows; // source -> contexts that a row names
    // General rows add nothing. A source such as "Confirm", which has only a general row,
    // therefore gets no entry, and the later lookup with value() returns an empty set that
    // excludes no context.
    for (const Row &row : rows)
        if (row.context)
            ownRows[QString::fromUtf8(row.source)].insert(QString::fromUtf8(row.context));

    // English is missing on purpose: the table holds its texts as the sources and has nothing to
    // compare them with.
    for (const char *language : {"zh", "ja", "es"}) {
        // The messages below name the source and the context but not the language; the trace adds
        // it to each failure.
        SCOPED_TRACE(language);
        const QMultiHash<QString, Message> messages = readMessages(QString::fromLatin1(language));
        // With no messages each row would fail on its own, so the test stops here with one clear
        // failure. The return leaves the whole test, and the languages after this one are not
        // checked in that run.
        ASSERT_FALSE(messages.isEmpty());
        for (const Row &row : rows) {
            // The table's bytes are decoded explicitly, so the lookup key is a QString like the
            // keys made by the XML reader.
            const QString source = QString::fromUtf8(row.source);
            // The first letter is enough to tell "zh", "ja" and "es" apart. Spanish is the
            // fallback, so a language added to the list without a branch here would be compared
            // with the Spanish column.
            const QString expected = QString::fromUtf8(language[0] == 'z'   ? row.zh
                                                       : language[0] == 'j' ? row.ja
                                                                            : row.es);
            // Counts the messages that this row applies to, not the successful ones, so that a
            // wrong translation and a missing message are reported as different failures.
            int checked = 0;
            // Entries with equal keys follow one another in a QMultiHash, so the walk starts at
            // the first and ends at the first different key. The test for the end has to come
            // before key(), which must not be called on the end iterator. The order among equal
            // keys is not fixed, and nothing here depends on it.
            for (auto it = messages.constFind(source); it != messages.cend() && it.key() == source; ++it) {
                const Message &message = it.value();
                // A row with a context takes that context alone; a general row takes those that no
                // row names. For Spanish "Cancel" in TaskListRow, the general row finds the
                // context in the set and passes it by, and the second row expects "Anular". In
                // another context it is the other way round, and "Cancelar" is expected. So a
                // message is never held to both the general and the specific text.
                const bool ours = row.context ? message.context == QString::fromUtf8(row.context)
                                              : !ownRows.value(source).contains(message.context);
                // Not a failure: the message belongs to another row, or to a context the table
                // does not cover for this source.
                if (!ours)
                    continue;
                // Counted before the checks, so a message that is found but wrong does not also
                // raise the failure for a missing one.
                ++checked;
                // Checked apart from the text, so a translation that reads correctly but is still
                // marked in the file is reported too.
                EXPECT_TRUE(message.finished) << row.source << " in " << message.context.toStdString();
                // The comparison is exact: the final space of "progreso: " and the place of %1
                // count. Both sides are turned into std::string, which GoogleTest prints as text
                // when they differ.
                EXPECT_EQ(message.translation.toStdString(), expected.toStdString())
                    << row.source << " in " << message.context.toStdString();
            }
            // Without this a row would pass silently once its source was reworded or removed, or
            // its context renamed, because the loop above would then have nothing to check. For a
            // general row it also fails when the only contexts left with the source are those that
            // have rows of their own.
            EXPECT_GT(checked, 0) << row.source << " in " << (row.context ? row.context : "any context");
        }
    }
}

} // namespace
