<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
    <context>
        <name>AboutLinkRow</name>
        <message>
            <source>Copy</source>
            <translation>コピー</translation>
        </message>
    </context>
    <context>
        <name>AboutSection</name>
        <message>
            <source>About</source>
            <translation>について</translation>
        </message>
        <message>
            <source>Open Source Licenses</source>
            <translation>オープンソースライセンス</translation>
        </message>
        <message>
            <source>View Introduction</source>
            <translation>紹介を見る</translation>
        </message>
    </context>
    <context>
        <name>ActiveFilterBar</name>
        <message>
            <source>Tasks of Plan </source>
            <translation>計画のタスク </translation>
        </message>
        <message>
            <source>Progress Account</source>
            <translation>進捗アカウント</translation>
        </message>
        <message>
            <source>Filter result for </source>
            <translation>フィルター結果：</translation>
        </message>
        <message>
            <source>Show Deleted</source>
            <translation>削除済みを表示</translation>
        </message>
        <message>
            <source>Show Children</source>
            <translation>子項目を表示</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>クリア</translation>
        </message>
    </context>
    <context>
        <name>AddSheetHeader</name>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Add</source>
            <translation>追加</translation>
        </message>
    </context>
    <context>
        <name>AppRoot</name>
        <message>
            <source>Press back again to exit</source>
            <translation>もう一度戻るを押すと終了します</translation>
        </message>
        <message>
            <source>Notifications are not available</source>
            <translation>通知は利用できません</translation>
        </message>
        <message>
            <source>The database file is damaged</source>
            <translation>データベースファイルが破損しています</translation>
        </message>
    </context>
    <context>
        <name>AppToolBar</name>
        <message>
            <source>Open navigation menu</source>
            <translation>ナビゲーションメニューを開く</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>戻る</translation>
        </message>
    </context>
    <context>
        <name>AppearanceSection</name>
        <message>
            <source>Appearance</source>
            <translation>外観</translation>
        </message>
        <message>
            <source>Theme Mode</source>
            <translation>テーマモード</translation>
        </message>
        <message>
            <source>Light</source>
            <translation>ライト</translation>
        </message>
        <message>
            <source>Dark</source>
            <translation>ダーク</translation>
        </message>
        <message>
            <source>System</source>
            <translation>システム</translation>
        </message>
        <message>
            <source>Theme Color</source>
            <translation>テーマカラー</translation>
        </message>
        <message>
            <source>Theme color %1</source>
            <translation>テーマカラー %1</translation>
        </message>
        <message>
            <source>Timeline Position</source>
            <translation>タイムラインの位置</translation>
        </message>
        <message>
            <source>Left</source>
            <translation>左</translation>
        </message>
        <message>
            <source>Right</source>
            <translation>右</translation>
        </message>
        <message>
            <source>None</source>
            <translation>なし</translation>
        </message>
        <message>
            <source>Show free time on timeline</source>
            <translation>タイムラインに空き時間を表示</translation>
        </message>
        <message>
            <source>Min free time (min)</source>
            <translation>最短の空き時間（分）</translation>
        </message>
    </context>
    <context>
        <name>BackgroundImageTile</name>
        <message>
            <source>Dark Mode Background</source>
            <translation>ダークモードの背景</translation>
        </message>
        <message>
            <source>Background Image</source>
            <translation>背景画像</translation>
        </message>
        <message>
            <source>Used in dark mode, falls back to default if not set</source>
            <translation>ダークモードで使用します。未設定の場合は既定の背景になります</translation>
        </message>
        <message>
            <source>Gallery</source>
            <translation>ギャラリー</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>クリア</translation>
        </message>
        <message>
            <source>Pictures</source>
            <translation>画像</translation>
        </message>
    </context>
    <context>
        <name>BottomSheet</name>
        <message>
            <source>Confirm</source>
            <translation>確認</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
    </context>
    <context>
        <name>CategoryGroupHeader</name>
        <message>
            <source>Uncategorized</source>
            <translation>未分類</translation>
        </message>
    </context>
    <context>
        <name>ChipAddDialog</name>
        <message>
            <source>Add</source>
            <translation>追加</translation>
        </message>
        <message>
            <source>Search</source>
            <translation>検索</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>確認</translation>
        </message>
    </context>
    <context>
        <name>ChipChoiceDialog</name>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>削除</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>コピー</translation>
        </message>
    </context>
    <context>
        <name>ChipListField</name>
        <message>
            <source>Add Tag</source>
            <translation>タグを追加</translation>
        </message>
    </context>
    <context>
        <name>ClippingCategoryPage</name>
        <message>
            <source>Uncategorized</source>
            <translation>未分類</translation>
        </message>
        <message>
            <source>Clippings</source>
            <translation>クリップ</translation>
        </message>
        <message>
            <source>Edit Category</source>
            <translation>カテゴリを編集</translation>
        </message>
        <message>
            <source>Export to Clipboard</source>
            <translation>クリップボードへ書き出す</translation>
        </message>
        <message>
            <source>Fetch title</source>
            <translation>タイトルを取得</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>クリア</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>戻る</translation>
        </message>
        <message>
            <source>More</source>
            <translation>その他</translation>
        </message>
        <message>
            <source>No clippings here yet.</source>
            <translation>この分類にはまだクリップがありません。</translation>
        </message>
        <message>
            <source>New Clipping</source>
            <translation>クリップを追加</translation>
        </message>
    </context>
    <context>
        <name>ClippingCatgAddSheet</name>
        <message>
            <source>Add Category</source>
            <translation>カテゴリを追加</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名前</translation>
        </message>
        <message>
            <source>Deduplicate</source>
            <translation>重複チェック</translation>
        </message>
        <message>
            <source>Fetch title</source>
            <translation>タイトルを取得</translation>
        </message>
    </context>
    <context>
        <name>ClippingCatgChoices</name>
        <message>
            <source>Error</source>
            <translation>エラー</translation>
        </message>
    </context>
    <context>
        <name>ClippingCatgEditPage</name>
        <message>
            <source>Copy Category</source>
            <translation>カテゴリをコピー</translation>
        </message>
        <message>
            <source>Edit Category</source>
            <translation>カテゴリを編集</translation>
        </message>
        <message>
            <source>Delete Category</source>
            <translation>カテゴリを削除</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名前</translation>
        </message>
        <message>
            <source>Seq</source>
            <translation>順序</translation>
        </message>
        <message>
            <source>Auto category rules</source>
            <translation>自動分類ルール</translation>
        </message>
        <message>
            <source>One trigger word per line. New clippings whose content contains any of these are filed into this category automatically.</source>
            <translation>1行に1つのキーワード。新規クリップの内容がいずれかを含むと、自動的にこの分類へ振り分けます。</translation>
        </message>
        <message>
            <source>Deduplicate</source>
            <translation>重複チェック</translation>
        </message>
        <message>
            <source>Reject new clippings whose content already exists.</source>
            <translation>同じ内容のクリップを重複して追加しない。</translation>
        </message>
        <message>
            <source>Fetch title</source>
            <translation>タイトルを取得</translation>
        </message>
        <message>
            <source>Fetch the web page title for clippings that contain a link.</source>
            <translation>リンクを含むクリップのウェブページタイトルを取得します。</translation>
        </message>
    </context>
    <context>
        <name>ClippingCatgEditorPage</name>
        <message>
            <source>Back</source>
            <translation>戻る</translation>
        </message>
        <message>
            <source>Edit Category</source>
            <translation>カテゴリを編集</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>エラー</translation>
        </message>
    </context>
    <context>
        <name>ClippingDrafts</name>
        <message>
            <source>Clipping content cannot be empty</source>
            <translation>クリップの内容を空にすることはできません</translation>
        </message>
        <message>
            <source>At most %1</source>
            <translation>%1 以下にしてください</translation>
        </message>
        <message>
            <source>Number</source>
            <translation>数量</translation>
        </message>
    </context>
    <context>
        <name>ClippingEditPage</name>
        <message>
            <source>Edit Clipping</source>
            <translation>クリップを編集</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>削除</translation>
        </message>
        <message>
            <source>Content</source>
            <translation>内容</translation>
        </message>
        <message>
            <source>Open link</source>
            <translation>リンクを開く</translation>
        </message>
        <message>
            <source>Category</source>
            <translation>カテゴリ</translation>
        </message>
        <message>
            <source>Uncategorized</source>
            <translation>未分類</translation>
        </message>
        <message>
            <source>Number</source>
            <translation>数量</translation>
        </message>
        <message>
            <source>Used</source>
            <translation>消耗</translation>
        </message>
        <message>
            <source>Del Forever</source>
            <translation>完全に削除</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>復元</translation>
        </message>
    </context>
    <context>
        <name>ClippingImport</name>
        <message>
            <source>Nothing to import.</source>
            <translation>インポートする内容がありません。</translation>
        </message>
    </context>
    <context>
        <name>ClippingPageActions</name>
        <message>
            <source>Added %1 clippings</source>
            <translation>%1 件のクリップを追加しました</translation>
        </message>
        <message>
            <source>Batch import</source>
            <translation>一括インポート</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>クリア</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>確認</translation>
        </message>
        <message>
            <source>Copied to clipboard</source>
            <translation>クリップボードにコピーしました</translation>
        </message>
        <message>
            <source>Import</source>
            <translation>インポート</translation>
        </message>
        <message>
            <source>Move all clippings in &quot;%1&quot; to deleted? You can still restore them.</source>
            <translation>分類「%1」の全クリップを削除済みに移動しますか？後で復元・完全削除できます。</translation>
        </message>
        <message>
            <source>One clipping per line</source>
            <translation>1行につき1件のクリップ</translation>
        </message>
        <message>
            <source>Uncategorized</source>
            <translation>未分類</translation>
        </message>
    </context>
    <context>
        <name>ClippingTile</name>
        <message>
            <source>Used</source>
            <translation>消耗</translation>
        </message>
        <message>
            <source>Del Forever</source>
            <translation>完全に削除</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>復元</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>削除</translation>
        </message>
    </context>
    <context>
        <name>ClippingsPage</name>
        <message>
            <source>Open navigation menu</source>
            <translation>ナビゲーションメニューを開く</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>戻る</translation>
        </message>
        <message>
            <source>Clippings</source>
            <translation>クリップ</translation>
        </message>
        <message>
            <source>Add Category</source>
            <translation>カテゴリを追加</translation>
        </message>
        <message>
            <source>Uncategorized</source>
            <translation>未分類</translation>
        </message>
        <message>
            <source>No clippings yet. Create a category first, or add a clipping directly.</source>
            <translation>まだクリップがありません。まず分類を作成するか、クリップを直接追加してください。</translation>
        </message>
        <message>
            <source>New Clipping</source>
            <translation>クリップを追加</translation>
        </message>
    </context>
    <context>
        <name>CloudSpaceCleanup</name>
        <message>
            <source>Not connected to sync server</source>
            <translation>同期サーバーに接続していません</translation>
        </message>
        <message>
            <source>No deleted data on this device to clean up.</source>
            <translation>この端末に整理すべき削除データはありません</translation>
        </message>
        <message>
            <source>Cloud sync space cleanup requested</source>
            <translation>同期スペースの整理を依頼しました</translation>
        </message>
        <message>
            <source>Request failed. Check your network and try again.</source>
            <translation>依頼に失敗しました。接続を確認して再試行してください。</translation>
        </message>
    </context>
    <context>
        <name>ColorPickerDialog</name>
        <message>
            <source>Select color</source>
            <translation>色を選択</translation>
        </message>
        <message>
            <source>No color</source>
            <translation>色なし</translation>
        </message>
    </context>
    <context>
        <name>ConditionTriggerForm</name>
        <message>
            <source>Condition</source>
            <translation>条件</translation>
        </message>
        <message>
            <source>Tags</source>
            <translation>タグ</translation>
        </message>
        <message>
            <source>Search</source>
            <translation>検索</translation>
        </message>
    </context>
    <context>
        <name>ConfirmDialog</name>
        <message>
            <source>Confirm</source>
            <translation>確認</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
    </context>
    <context>
        <name>CountdownPanel</name>
        <message>
            <source>Resume</source>
            <translation>再開</translation>
        </message>
        <message>
            <source>Continue</source>
            <translation>続行</translation>
        </message>
        <message>
            <source>Pause</source>
            <translation>一時停止</translation>
        </message>
        <message>
            <source>Rings at %1</source>
            <translation>%1 に鳴ります</translation>
        </message>
        <message>
            <source>Will count down from %1</source>
            <translation>%1 からカウントダウンを開始します</translation>
        </message>
        <message>
            <source>Will start counting up from %1</source>
            <translation>%1 からカウントアップを開始します</translation>
        </message>
        <message>
            <source>Will start counting up</source>
            <translation>カウントアップを開始します</translation>
        </message>
        <message>
            <source>Switch to count down</source>
            <translation>カウントダウンへ切替</translation>
        </message>
        <message>
            <source>Switch to count up</source>
            <translation>カウントアップへ切替</translation>
        </message>
        <message>
            <source>Start Now</source>
            <translation>今すぐ開始</translation>
        </message>
        <message>
            <source>Adjust</source>
            <translation>調整</translation>
        </message>
        <message>
            <source>Stop</source>
            <translation>終了</translation>
        </message>
        <message>
            <source>Complete</source>
            <translation>完了</translation>
        </message>
        <message>
            <source>Modify Duration</source>
            <translation>時間を変更</translation>
        </message>
        <message>
            <source>Continue after countdown</source>
            <translation>カウントダウン後に継続</translation>
        </message>
    </context>
    <context>
        <name>DataManagementSection</name>
        <message>
            <source>Data Management</source>
            <translation>データ管理</translation>
        </message>
        <message>
            <source>Auto-delete logs older than (days)</source>
            <translation>次の日数より古いログを自動削除</translation>
        </message>
        <message>
            <source>0 means never delete</source>
            <translation>0 は削除しないことを意味します</translation>
        </message>
        <message>
            <source>Auto-delete trashed tasks older than (days)</source>
            <translation>次の日数より古いゴミ箱のタスクを自動削除</translation>
        </message>
        <message>
            <source>Full Export</source>
            <translation>完全エクスポート</translation>
        </message>
        <message>
            <source>Full Import</source>
            <translation>完全インポート</translation>
        </message>
    </context>
    <context>
        <name>DatePicker</name>
        <message>
            <source>Select Date</source>
            <translation>日付を選択</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>DateRangeDialog</name>
        <message>
            <source>Select Date Range</source>
            <translation>日付範囲を選択</translation>
        </message>
        <message>
            <source>This Week</source>
            <translation>今週</translation>
        </message>
        <message>
            <source>Last 7 Days</source>
            <translation>過去7日間</translation>
        </message>
        <message>
            <source>This Month</source>
            <translation>今月</translation>
        </message>
        <message>
            <source>Last 30 Days</source>
            <translation>過去30日間</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>確認</translation>
        </message>
    </context>
    <context>
        <name>DateTile</name>
        <message>
            <source>Date</source>
            <translation>日付</translation>
        </message>
        <message>
            <source>Select Date</source>
            <translation>日付を選択</translation>
        </message>
    </context>
    <context>
        <name>DayPositionRow</name>
        <message>
            <source>immediately</source>
            <translation>即時</translation>
        </message>
        <message>
            <source>after</source>
            <translation>後</translation>
        </message>
        <message>
            <source>before</source>
            <translation>前</translation>
        </message>
        <message>
            <source>Date</source>
            <translation>日付</translation>
        </message>
        <message>
            <source>on</source>
            <translation>正の数</translation>
        </message>
        <message>
            <source>last</source>
            <translation>倒数</translation>
        </message>
        <message>
            <source>day</source>
            <translation>日</translation>
        </message>
    </context>
    <context>
        <name>DayTaskList</name>
        <message>
            <source>No tasks generated</source>
            <translation>タスクは生成されませんでした</translation>
        </message>
        <message>
            <source>Generate today&apos;s tasks from plans</source>
            <translation>計画から今日のタスクを生成</translation>
        </message>
        <message>
            <source>View planned tasks for this day</source>
            <translation>この日の予定タスクを表示</translation>
        </message>
        <message>
            <source>Next Day</source>
            <translation>翌日</translation>
        </message>
        <message>
            <source>Waiting for the inference server to make today&apos;s plan tasks…</source>
            <translation>推論サーバーが今日の計画タスクを作成するのを待っています…</translation>
        </message>
        <message>
            <source>Stop waiting</source>
            <translation>待つのをやめる</translation>
        </message>
    </context>
    <context>
        <name>DescriptionSection</name>
        <message>
            <source>Description</source>
            <translation>説明</translation>
        </message>
        <message>
            <source>Edit</source>
            <translation>編集</translation>
        </message>
        <message>
            <source>Format</source>
            <translation>形式</translation>
        </message>
        <message>
            <source>e.g. prefix text {{ content }}</source>
            <translation>例: 接頭辞テキスト {{ content }}</translation>
        </message>
        <message>
            <source>Collapse</source>
            <translation>折りたたむ</translation>
        </message>
        <message>
            <source>Expand</source>
            <translation>展開</translation>
        </message>
        <message>
            <source>Enter description</source>
            <translation>説明を入力</translation>
        </message>
        <message>
            <source>Current</source>
            <translation>現在</translation>
        </message>
    </context>
    <context>
        <name>DetailsSection</name>
        <message>
            <source>More</source>
            <translation>その他</translation>
        </message>
        <message>
            <source>Enable Sync</source>
            <translation>同期を有効にする</translation>
        </message>
        <message>
            <source>Last Modified By</source>
            <translation>最終更新者</translation>
        </message>
        <message>
            <source>Local</source>
            <translation>ローカル</translation>
        </message>
        <message>
            <source>Version</source>
            <translation>バージョン</translation>
        </message>
        <message>
            <source>Sync Status</source>
            <translation>同期状態</translation>
        </message>
        <message>
            <source>Active</source>
            <translation>有効</translation>
        </message>
        <message>
            <source>Update At</source>
            <translation>更新時刻</translation>
        </message>
        <message>
            <source>Create At</source>
            <translation>作成時刻</translation>
        </message>
        <message>
            <source>Plan Pack</source>
            <translation>プランパック</translation>
        </message>
    </context>
    <context>
        <name>DrawerModel</name>
        <message>
            <source>Progress Tracking</source>
            <translation>進捗追跡</translation>
        </message>
        <message>
            <source>My Plans</source>
            <translation>マイプラン</translation>
        </message>
        <message>
            <source>Clippings</source>
            <translation>クリップ</translation>
        </message>
        <message>
            <source>Search</source>
            <translation>検索</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>設定</translation>
        </message>
        <message>
            <source>Plan Packs</source>
            <translation>プランパック</translation>
        </message>
    </context>
    <context>
        <name>DurationFieldsSheet</name>
        <message>
            <source>Adjust Total Completed</source>
            <translation>総完了量を調整</translation>
        </message>
        <message>
            <source>Hour</source>
            <translation>時間</translation>
        </message>
        <message>
            <source>Minute</source>
            <translation>分</translation>
        </message>
        <message>
            <source>Second</source>
            <translation>秒</translation>
        </message>
        <message>
            <source>This duration is too long</source>
            <translation>時間が長すぎます</translation>
        </message>
    </context>
    <context>
        <name>DurationPickerSheet</name>
        <message>
            <source>h</source>
            <comment>hours unit of the duration wheel</comment>
            <translation>時間</translation>
        </message>
    </context>
    <context>
        <name>DurationTile</name>
        <message>
            <source>Duration</source>
            <translation>所要時間</translation>
        </message>
    </context>
    <context>
        <name>EntityEditorFrame</name>
        <message>
            <source>Copy</source>
            <translation>コピー</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>戻る</translation>
        </message>
        <message>
            <source>Resolve Conflict</source>
            <translation>競合を解決</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Save</source>
            <translation>保存</translation>
        </message>
        <message>
            <source>More</source>
            <translation>その他</translation>
        </message>
        <message>
            <source>Del Forever</source>
            <translation>完全に削除</translation>
        </message>
        <message>
            <source>Has been deleted.</source>
            <translation>削除されました。</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>復元</translation>
        </message>
    </context>
    <context>
        <name>ExportDelivery</name>
        <message>
            <source>Copied to clipboard</source>
            <translation>クリップボードにコピーしました</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>エラー</translation>
        </message>
        <message>
            <source>Export saved to file</source>
            <translation>エクスポートをファイルに保存しました</translation>
        </message>
        <message>
            <source>File: %1</source>
            <translation>ファイル：%1</translation>
        </message>
    </context>
    <context>
        <name>FileChooserDialog</name>
        <message>
            <source>Back</source>
            <translation>戻る</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>ファイルを開く</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>開く</translation>
        </message>
        <message>
            <source>Up</source>
            <translation>上へ</translation>
        </message>
        <message>
            <source>Home folder</source>
            <translation>ホームフォルダー</translation>
        </message>
        <message>
            <source>Shows %1</source>
            <translation>%1 を表示</translation>
        </message>
        <message>
            <source>No folders or matching files here</source>
            <translation>ここにはフォルダーも該当するファイルもありません</translation>
        </message>
    </context>
    <context>
        <name>FilterPanel</name>
        <message>
            <source>Keyword...</source>
            <translation>キーワード...</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>クリア</translation>
        </message>
        <message>
            <source>Show Deleted</source>
            <translation>削除済みを表示</translation>
        </message>
        <message>
            <source>Show Children</source>
            <translation>子項目を表示</translation>
        </message>
        <message>
            <source>Show Hidden</source>
            <translation>非表示を表示</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>確認</translation>
        </message>
    </context>
    <context>
        <name>FloatAmountSheet</name>
        <message>
            <source>Custom Float</source>
            <translation>カスタム浮動小数</translation>
        </message>
        <message>
            <source>Adjust Total Completed</source>
            <translation>総完了量を調整</translation>
        </message>
    </context>
    <context>
        <name>FromDayField</name>
        <message>
            <source>From Day</source>
            <translation>開始日</translation>
        </message>
        <message>
            <source>Unspecified</source>
            <translation>未指定</translation>
        </message>
    </context>
    <context>
        <name>FullDataImport</name>
        <message>
            <source>Import failed</source>
            <translation>インポートに失敗しました</translation>
        </message>
        <message>
            <source>Invalid JSON format</source>
            <translation>JSON の形式が正しくありません</translation>
        </message>
        <message>
            <source>1 task</source>
            <translation>タスク 1 件</translation>
        </message>
        <message>
            <source>%1 tasks</source>
            <translation>タスク %1 件</translation>
        </message>
        <message>
            <source>1 plan</source>
            <translation>計画 1 件</translation>
        </message>
        <message>
            <source>%1 plans</source>
            <translation>計画 %1 件</translation>
        </message>
        <message>
            <source>1 plan category</source>
            <translation>計画カテゴリー 1 件</translation>
        </message>
        <message>
            <source>%1 plan categories</source>
            <translation>計画カテゴリー %1 件</translation>
        </message>
        <message>
            <source>1 plan pack</source>
            <translation>計画パック 1 件</translation>
        </message>
        <message>
            <source>%1 plan packs</source>
            <translation>計画パック %1 件</translation>
        </message>
        <message>
            <source>1 progress account</source>
            <translation>進捗アカウント 1 件</translation>
        </message>
        <message>
            <source>%1 progress accounts</source>
            <translation>進捗アカウント %1 件</translation>
        </message>
        <message>
            <source>1 progress change</source>
            <translation>進捗の変更 1 件</translation>
        </message>
        <message>
            <source>%1 progress changes</source>
            <translation>進捗の変更 %1 件</translation>
        </message>
        <message>
            <source>1 clipping</source>
            <translation>クリッピング 1 件</translation>
        </message>
        <message>
            <source>%1 clippings</source>
            <translation>クリッピング %1 件</translation>
        </message>
        <message>
            <source>1 clipping category</source>
            <translation>クリッピングカテゴリー 1 件</translation>
        </message>
        <message>
            <source>%1 clipping categories</source>
            <translation>クリッピングカテゴリー %1 件</translation>
        </message>
        <message>
            <source>Nothing was imported</source>
            <translation>何もインポートされませんでした</translation>
        </message>
        <message>
            <source>Imported %1</source>
            <translation>インポートしました：%1</translation>
        </message>
        <message>
            <source>, </source>
            <comment>between the counts of an import</comment>
            <translation>、</translation>
        </message>
    </context>
    <context>
        <name>HomePage</name>
        <message>
            <source>More</source>
            <translation>その他</translation>
        </message>
        <message>
            <source>Logs</source>
            <translation>ログ</translation>
        </message>
    </context>
    <context>
        <name>ImageCreditRow</name>
        <message>
            <source>Copy</source>
            <translation>コピー</translation>
        </message>
    </context>
    <context>
        <name>ImageUrlField</name>
        <message>
            <source>Image URL</source>
            <translation>画像のURL</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>確認</translation>
        </message>
    </context>
    <context>
        <name>ImportMultiplePage</name>
        <message>
            <source>Back</source>
            <translation>戻る</translation>
        </message>
        <message>
            <source>From File</source>
            <translation>ファイルから</translation>
        </message>
    </context>
    <context>
        <name>IntAmountSheet</name>
        <message>
            <source>Adjust Total Completed</source>
            <translation>総完了量を調整</translation>
        </message>
        <message>
            <source>This number is too large</source>
            <translation>数が大きすぎます</translation>
        </message>
    </context>
    <context>
        <name>IntroScreen</name>
        <message>
            <source>Plans Generate Tasks</source>
            <translation>計画がタスクを生み出す</translation>
        </message>
        <message>
            <source>Check in to complete, never miss a thing</source>
            <translation>チェックして完了、何も見逃さない</translation>
        </message>
        <message>
            <source>Task — a one-time to-do item</source>
            <translation>タスク — 一度きりのやること</translation>
        </message>
        <message>
            <source>Plan — a rule system that continuously generates tasks</source>
            <translation>計画 — タスクを生み出し続けるルールの仕組み</translation>
        </message>
        <message>
            <source>Timeline turns red — spot today&apos;s task conflicts at a glance</source>
            <translation>タイムラインが赤くなる — 今日のタスクの衝突がひと目でわかる</translation>
        </message>
        <message>
            <source>Overlap: multiple tasks at the same time</source>
            <translation>重なり：同じ時間に複数のタスク</translation>
        </message>
        <message>
            <source>Crossing: a later task starts before an earlier one</source>
            <translation>交差：後のタスクが前のタスクより先に始まる</translation>
        </message>
        <message>
            <source>Flexible &amp; Powerful Plans</source>
            <translation>柔軟で強力な計画</translation>
        </message>
        <message>
            <source>Whether simple habits or complex long-term arrangements, set once and run automatically.</source>
            <translation>簡単な習慣から複雑な長期の予定まで、一度設定すれば自動で動きます。</translation>
        </message>
        <message>
            <source>Basic Rules</source>
            <translation>基本ルール</translation>
        </message>
        <message>
            <source>Every day / every N days</source>
            <translation>毎日 / N 日ごと</translation>
        </message>
        <message>
            <source>Specific days of the week (e.g., Mon, Fri)</source>
            <translation>曜日の指定（例：月、金）</translation>
        </message>
        <message>
            <source>Fixed dates monthly / yearly</source>
            <translation>毎月 / 毎年の決まった日</translation>
        </message>
        <message>
            <source>Advanced Rules</source>
            <translation>高度なルール</translation>
        </message>
        <message>
            <source>Last Saturday of every month</source>
            <translation>毎月最後の土曜日</translation>
        </message>
        <message>
            <source>Second Monday of every two months</source>
            <translation>2 か月ごとの第 2 月曜日</translation>
        </message>
        <message>
            <source>The Nth-to-last day of the year</source>
            <translation>年の最後から N 番目の日</translation>
        </message>
        <message>
            <source>Exclude specific dates</source>
            <translation>特定の日を除く</translation>
        </message>
        <message>
            <source>Further Automation</source>
            <translation>さらなる自動化</translation>
        </message>
        <message>
            <source>Link with other plans (e.g., trigger 3 days before another plan)</source>
            <translation>他の計画と連動（例：別の計画の 3 日前に実行）</translation>
        </message>
        <message>
            <source>Combine multiple cycles (match any / match all)</source>
            <translation>複数の周期を組み合わせる（いずれか / すべて）</translation>
        </message>
        <message>
            <source>Auto-delay (e.g., postpone to next workday)</source>
            <translation>自動延期（例：次の平日に延ばす）</translation>
        </message>
        <message>
            <source>Auto enable / disable / delete</source>
            <translation>自動で有効化 / 無効化 / 削除</translation>
        </message>
        <message>
            <source>Ideal for study, fitness, bills, release workflows, long-term projects, and more.</source>
            <translation>勉強、運動、支払い、リリース作業、長期プロジェクトなどに最適です。</translation>
        </message>
        <message>
            <source>Cumulative Progress</source>
            <translation>累積の進捗</translation>
        </message>
        <message>
            <source>Focus on long-term accumulation, not the pressure of daily &quot;must complete&quot;.</source>
            <translation>毎日の「必ずやる」という重圧ではなく、長い積み重ねに目を向けます。</translation>
        </message>
        <message>
            <source>Goal: Read 30 minutes daily</source>
            <translation>目標：毎日 30 分読書</translation>
        </message>
        <message>
            <source>Today: Completed 20 minutes</source>
            <translation>今日：20 分完了</translation>
        </message>
        <message>
            <source>No failure — progress accumulates automatically</source>
            <translation>失敗はない — 進捗は自動で積み上がる</translation>
        </message>
        <message>
            <source>Catch up later and stay on track overall.</source>
            <translation>後で取り戻して、全体で順調に。</translation>
        </message>
        <message>
            <source>Track by time spent or count.</source>
            <translation>時間または回数で記録します。</translation>
        </message>
        <message>
            <source>Multi-Device Sync</source>
            <translation>複数デバイスの同期</translation>
        </message>
        <message>
            <source>Privacy first. Local first.</source>
            <translation>プライバシー第一。ローカル第一。</translation>
        </message>
        <message>
            <source>End-to-end encryption available: with a key set, the server cannot read your data.</source>
            <translation>エンドツーエンド暗号化を利用できます：鍵を設定すると、サーバーはあなたのデータを読めません。</translation>
        </message>
        <message>
            <source>Work offline anytime. Changes sync automatically across your devices when you&apos;re back online.</source>
            <translation>いつでもオフラインで使えます。オンラインに戻ると変更はデバイス間で自動的に同期されます。</translation>
        </message>
        <message>
            <source>Import Sample Data?</source>
            <translation>サンプルデータを読み込みますか？</translation>
        </message>
        <message>
            <source>Import a set of built-in plans and progress examples to quickly experience the core features of Zelmarik.</source>
            <translation>組み込みの計画と進捗の例を読み込んで、Zelmarik の主な機能をすぐに体験できます。</translation>
        </message>
        <message>
            <source>Examples include:</source>
            <translation>例の内容：</translation>
        </message>
        <message>
            <source>Recurring plans</source>
            <translation>繰り返しの計画</translation>
        </message>
        <message>
            <source>Parent-child tasks</source>
            <translation>親子タスク</translation>
        </message>
        <message>
            <source>Progress tracking</source>
            <translation>進捗の記録</translation>
        </message>
        <message>
            <source>You can modify or delete these at any time.</source>
            <translation>これらはいつでも変更・削除できます。</translation>
        </message>
        <message>
            <source>Import Samples</source>
            <translation>サンプルを読み込む</translation>
        </message>
        <message>
            <source>Start Blank</source>
            <translation>空の状態で始める</translation>
        </message>
        <message>
            <source>Skip</source>
            <translation>スキップ</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>戻る</translation>
        </message>
        <message>
            <source>Page </source>
            <translation>ページ </translation>
        </message>
        <message>
            <source> of </source>
            <translation> / </translation>
        </message>
        <message>
            <source>Next</source>
            <translation>次へ</translation>
        </message>
    </context>
    <context>
        <name>JournalActions</name>
        <message>
            <source>Error</source>
            <translation>エラー</translation>
        </message>
        <message>
            <source>No tasks to export</source>
            <translation>エクスポートするタスクがありません</translation>
        </message>
        <message>
            <source>Tasks copied to clipboard</source>
            <translation>タスクをクリップボードにコピーしました</translation>
        </message>
    </context>
    <context>
        <name>JournalPage</name>
        <message>
            <source>Back</source>
            <translation>戻る</translation>
        </message>
        <message>
            <source>Journal</source>
            <translation>活動ログ</translation>
        </message>
        <message>
            <source>Export Journal</source>
            <translation>ジャーナルをエクスポート</translation>
        </message>
        <message>
            <source>Select Date</source>
            <translation>日付を選択</translation>
        </message>
        <message>
            <source>Today</source>
            <translation>今日</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>エラー</translation>
        </message>
    </context>
    <context>
        <name>JournalRow</name>
        <message>
            <source>Reached the beginning</source>
            <translation>ここが最初です</translation>
        </message>
        <message>
            <source>Reached the end</source>
            <translation>ここまでです</translation>
        </message>
        <message>
            <source>No tasks</source>
            <translation>タスクなし</translation>
        </message>
        <message>
            <source>No tasks for today</source>
            <translation>今日のタスクはありません</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>エラー</translation>
        </message>
        <message>
            <source>Go to this day</source>
            <translation>この日へ移動</translation>
        </message>
    </context>
    <context>
        <name>LanguageChipSelector</name>
        <message>
            <source>Show fewer languages</source>
            <translation>表示する言語を減らす</translation>
        </message>
        <message>
            <source>Show all languages</source>
            <translation>すべての言語を表示</translation>
        </message>
    </context>
    <context>
        <name>LanguageNames</name>
        <message>
            <source>Follow System</source>
            <translation>システムに従う</translation>
        </message>
    </context>
    <context>
        <name>LanguageRegionSection</name>
        <message>
            <source>Language &amp; Region</source>
            <translation>言語と地域</translation>
        </message>
        <message>
            <source>Language</source>
            <translation>言語</translation>
        </message>
        <message>
            <source>Timezone</source>
            <translation>タイムゾーン</translation>
        </message>
        <message>
            <source>None</source>
            <translation>なし</translation>
        </message>
        <message>
            <source>Latitude</source>
            <translation>緯度</translation>
        </message>
        <message>
            <source>Longitude</source>
            <translation>経度</translation>
        </message>
        <message>
            <source>Day Start Time</source>
            <translation>一日の開始時刻</translation>
        </message>
    </context>
    <context>
        <name>LicensesPage</name>
        <message>
            <source>Back</source>
            <translation>戻る</translation>
        </message>
        <message>
            <source>Open Source Licenses</source>
            <translation>オープンソースライセンス</translation>
        </message>
        <message>
            <source>Image Sources</source>
            <translation>画像の出典</translation>
        </message>
    </context>
    <context>
        <name>LimitedDurationSheet</name>
        <message>
            <source>Cannot exceed %1</source>
            <translation>%1 を超えることはできません</translation>
        </message>
    </context>
    <context>
        <name>LocalInferServer</name>
        <message>
            <source>The inference server could not be started: %1 was not found. Install Zelmarik again to bring it back.</source>
            <translation>推論サーバーを起動できませんでした：%1 が見つかりません。Zelmarik を再インストールして元に戻してください。</translation>
        </message>
        <message>
            <source>The inference server could not be started: another program is using %1. Close that program and try again.</source>
            <translation>推論サーバーを起動できませんでした：別のプログラムが %1 を使用しています。そのプログラムを終了してから、もう一度お試しください。</translation>
        </message>
        <message>
            <source>The inference server was started but did not answer within %1 seconds. Try again; its log is in %2.</source>
            <translation>推論サーバーを起動しましたが、%1 秒以内に応答がありませんでした。もう一度お試しください。ログは %2 にあります。</translation>
        </message>
        <message>
            <source>The inference server stopped as soon as it started (exit status %1). Its log is in %2.</source>
            <translation>推論サーバーは起動直後に停止しました（終了ステータス %1）。ログは %2 にあります。</translation>
        </message>
    </context>
    <context>
        <name>LogViewerPage</name>
        <message>
            <source>Logs</source>
            <translation>ログ</translation>
        </message>
        <message>
            <source>Refresh</source>
            <translation>更新</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>クリア</translation>
        </message>
        <message>
            <source>Filter by key or text</source>
            <translation>キーまたはテキストで絞り込む</translation>
        </message>
        <message>
            <source>No log records</source>
            <translation>ログはありません</translation>
        </message>
    </context>
    <context>
        <name>Main</name>
        <message>
            <source>Zelmarik cannot start</source>
            <translation>Zelmarik を起動できません</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>閉じる</translation>
        </message>
    </context>
    <context>
        <name>MasterKeyField</name>
        <message>
            <source>Enter a key or tap Generate</source>
            <translation>キーを入力するか、生成をタップしてください</translation>
        </message>
        <message>
            <source>Invalid key format</source>
            <translation>無効なキー形式</translation>
        </message>
        <message>
            <source>Key must be 32 bytes</source>
            <translation>キーは32バイトである必要があります</translation>
        </message>
    </context>
    <context>
        <name>MyTaskPage</name>
        <message>
            <source>Select Date</source>
            <translation>日付を選択</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>New Task</source>
            <translation>新しいタスク</translation>
        </message>
        <message>
            <source>Import Tasks</source>
            <translation>タスクをインポート</translation>
        </message>
        <message>
            <source>Import</source>
            <translation>インポート</translation>
        </message>
        <message>
            <source>Open navigation menu</source>
            <translation>ナビゲーションメニューを開く</translation>
        </message>
        <message>
            <source>Unscheduled Tasks</source>
            <translation>未スケジュールのタスク</translation>
        </message>
        <message>
            <source>Filter</source>
            <translation>フィルター</translation>
        </message>
        <message>
            <source>More</source>
            <translation>その他</translation>
        </message>
        <message>
            <source>Import tasks</source>
            <translation>タスクをインポート</translation>
        </message>
        <message>
            <source>Today&apos;s Summary</source>
            <translation>今日のまとめ</translation>
        </message>
        <message>
            <source>Multi-Select</source>
            <translation>複数選択</translation>
        </message>
        <message>
            <source>Clear virtual tasks</source>
            <translation>仮想タスクをクリア</translation>
        </message>
        <message>
            <source>Journal</source>
            <translation>活動ログ</translation>
        </message>
        <message>
            <source>Add a Task</source>
            <translation>タスクを追加</translation>
        </message>
        <message>
            <source>Yesterday</source>
            <translation>昨日</translation>
        </message>
        <message>
            <source>Today</source>
            <translation>今日</translation>
        </message>
        <message>
            <source>Tomorrow</source>
            <translation>明日</translation>
        </message>
        <message>
            <source>Select other date</source>
            <translation>別の日付を選択</translation>
        </message>
        <message>
            <source>Paste task JSON or one task per line</source>
            <translation>タスクのJSONを貼り付けるか、1行に1つずつタスクを入力</translation>
        </message>
    </context>
    <context>
        <name>NavigationDrawer</name>
        <message>
            <source>Welcome back</source>
            <translation>おかえりなさい</translation>
        </message>
    </context>
    <context>
        <name>NewClippingDialog</name>
        <message>
            <source>Add</source>
            <translation>追加</translation>
        </message>
        <message>
            <source>Batch import</source>
            <translation>一括インポート</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Category</source>
            <translation>カテゴリ</translation>
        </message>
        <message>
            <source>Content</source>
            <translation>内容</translation>
        </message>
        <message>
            <source>New Clipping</source>
            <translation>クリップを追加</translation>
        </message>
        <message>
            <source>Number</source>
            <translation>数量</translation>
        </message>
        <message>
            <source>Uncategorized</source>
            <translation>未分類</translation>
        </message>
    </context>
    <context>
        <name>NewItemSheet</name>
        <message>
            <source>What needs to be done?</source>
            <translation>何をする必要がありますか？</translation>
        </message>
        <message>
            <source>Progress Account</source>
            <translation>進捗アカウント</translation>
        </message>
        <message>
            <source>None</source>
            <translation>なし</translation>
        </message>
        <message>
            <source>Category</source>
            <translation>カテゴリ</translation>
        </message>
        <message>
            <source>Uncategorized</source>
            <translation>未分類</translation>
        </message>
    </context>
    <context>
        <name>NewPlanPackDialog</name>
        <message>
            <source>New Plan Pack</source>
            <translation>プランパックを作成</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名前</translation>
        </message>
    </context>
    <context>
        <name>OrderRelationForm</name>
        <message>
            <source>Start Time</source>
            <translation>開始時間</translation>
        </message>
        <message>
            <source>after</source>
            <translation>後</translation>
        </message>
        <message>
            <source>before</source>
            <translation>前</translation>
        </message>
        <message>
            <source>tags</source>
            <translation>タグ</translation>
        </message>
        <message>
            <source>Search</source>
            <translation>検索</translation>
        </message>
        <message>
            <source>Tag cannot be empty</source>
            <translation>タグを入力してください</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>確認</translation>
        </message>
    </context>
    <context>
        <name>OssPackagePage</name>
        <message>
            <source>Back</source>
            <translation>戻る</translation>
        </message>
        <message>
            <source>Version</source>
            <translation>バージョン</translation>
        </message>
        <message>
            <source>Homepage</source>
            <translation>ホームページ</translation>
        </message>
        <message>
            <source>Repository</source>
            <translation>リポジトリ</translation>
        </message>
    </context>
    <context>
        <name>PackOriginTile</name>
        <message>
            <source>Plan Packs</source>
            <translation>プランパック</translation>
        </message>
    </context>
    <context>
        <name>PageTitle</name>
        <message>
            <source>My Day</source>
            <translation>今日のタスク</translation>
        </message>
        <message>
            <source>My Task</source>
            <translation>マイタスク</translation>
        </message>
    </context>
    <context>
        <name>ParentPlanTile</name>
        <message>
            <source>Parent Plan</source>
            <translation>親計画</translation>
        </message>
    </context>
    <context>
        <name>ParentTaskTile</name>
        <message>
            <source>Parent Task</source>
            <translation>親タスク</translation>
        </message>
    </context>
    <context>
        <name>ParentTile</name>
        <message>
            <source>None</source>
            <translation>なし</translation>
        </message>
    </context>
    <context>
        <name>PlanCard</name>
        <message>
            <source>Delete</source>
            <translation>削除</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>コピー</translation>
        </message>
        <message>
            <source>Del Forever</source>
            <translation>完全に削除</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>復元</translation>
        </message>
        <message>
            <source>Sub Tasks</source>
            <translation>サブタスク</translation>
        </message>
    </context>
    <context>
        <name>PlanCategoryEditorPage</name>
        <message>
            <source>Back</source>
            <translation>戻る</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>エラー</translation>
        </message>
    </context>
    <context>
        <name>PlanCatgAddSheet</name>
        <message>
            <source>Add Category</source>
            <translation>カテゴリを追加</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名前</translation>
        </message>
        <message>
            <source>Plan Packs</source>
            <translation>プランパック</translation>
        </message>
    </context>
    <context>
        <name>PlanPackTile</name>
        <message>
            <source>Idempotent</source>
            <translation>冪等</translation>
        </message>
        <message>
            <source>Not idempotent</source>
            <translation>非冪等</translation>
        </message>
    </context>
    <context>
        <name>PlanPacksPage</name>
        <message>
            <source>New Plan Pack</source>
            <translation>プランパックを作成</translation>
        </message>
        <message>
            <source>Open navigation menu</source>
            <translation>ナビゲーションメニューを開く</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>戻る</translation>
        </message>
        <message>
            <source>Plan Packs</source>
            <translation>プランパック</translation>
        </message>
        <message>
            <source>More</source>
            <translation>その他</translation>
        </message>
        <message>
            <source>No plan packs yet. Use the top-right menu to create one.</source>
            <translation>プランパックがありません。右上のメニューから作成してください。</translation>
        </message>
    </context>
    <context>
        <name>PlanControlsSection</name>
        <message>
            <source>Plan Controls</source>
            <translation>計画コントロール</translation>
        </message>
        <message>
            <source>Disabled</source>
            <translation>無効</translation>
        </message>
        <message>
            <source>Enabled</source>
            <translation>有効</translation>
        </message>
        <message>
            <source>Plan will not execute</source>
            <translation>計画は実行されません</translation>
        </message>
        <message>
            <source>Max Count</source>
            <translation>最大回数</translation>
        </message>
        <message>
            <source>No limit</source>
            <translation>制限なし</translation>
        </message>
        <message>
            <source>Sleep</source>
            <translation>スリープ</translation>
        </message>
        <message>
            <source>No sleep</source>
            <translation>スリープなし</translation>
        </message>
        <message>
            <source>Delay If</source>
            <translation>遅延条件</translation>
        </message>
        <message>
            <source>Start If</source>
            <translation>開始条件</translation>
        </message>
        <message>
            <source>Stop If</source>
            <translation>停止条件</translation>
        </message>
        <message>
            <source>Delete If</source>
            <translation>削除条件</translation>
        </message>
    </context>
    <context>
        <name>ProgressAccountPage</name>
        <message>
            <source>Progress</source>
            <translation>進捗</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>削除</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>コピー</translation>
        </message>
        <message>
            <source>Switch Mode</source>
            <translation>モードを切り替え</translation>
        </message>
        <message>
            <source>Switch Direction</source>
            <translation>方向を切り替え</translation>
        </message>
        <message>
            <source>Adjust Total Completed</source>
            <translation>総完了量を調整</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名前</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>説明</translation>
        </message>
        <message>
            <source>Balance Transfer</source>
            <translation>残高の移行</translation>
        </message>
    </context>
    <context>
        <name>ReasonButton</name>
        <message>
            <source>Planned</source>
            <translation>予定</translation>
        </message>
        <message>
            <source>Proposed</source>
            <translation>提案</translation>
        </message>
    </context>
    <context>
        <name>RelationshipSection</name>
        <message>
            <source>New Plan</source>
            <translation>新しい計画</translation>
        </message>
        <message>
            <source>New Task</source>
            <translation>新しいタスク</translation>
        </message>
        <message>
            <source>Relationship</source>
            <translation>関連</translation>
        </message>
        <message>
            <source>Plan</source>
            <translation>計画</translation>
        </message>
        <message>
            <source>No corresponding plan, you can create one based on this task</source>
            <translation>対応する計画がありません。このタスクに基づいて作成できます</translation>
        </message>
        <message>
            <source>View Related Tasks</source>
            <translation>関連タスクを表示</translation>
        </message>
        <message>
            <source>Progress Account</source>
            <translation>進捗アカウント</translation>
        </message>
        <message>
            <source>None</source>
            <translation>なし</translation>
        </message>
        <message>
            <source>Sub Plans</source>
            <translation>サブ計画</translation>
        </message>
        <message>
            <source>Sub Tasks</source>
            <translation>サブタスク</translation>
        </message>
    </context>
    <context>
        <name>ReminderSwitch</name>
        <message>
            <source>Reminder</source>
            <translation>リマインダー</translation>
        </message>
    </context>
    <context>
        <name>SearchPage</name>
        <message>
            <source>Search</source>
            <translation>検索</translation>
        </message>
        <message>
            <source>Open navigation menu</source>
            <translation>ナビゲーションメニューを開く</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>戻る</translation>
        </message>
    </context>
    <context>
        <name>SearchResultsList</name>
        <message>
            <source>No results</source>
            <translation>結果がありません</translation>
        </message>
        <message>
            <source>Total Time</source>
            <translation>合計時間</translation>
        </message>
        <message>
            <source>Load more</source>
            <translation>さらに読み込む</translation>
        </message>
        <message>
            <source>No more</source>
            <translation>これ以上ありません</translation>
        </message>
    </context>
    <context>
        <name>SelectDialog</name>
        <message>
            <source>None</source>
            <translation>なし</translation>
        </message>
        <message>
            <source>Select %1</source>
            <translation>%1を選択</translation>
        </message>
        <message>
            <source>Search</source>
            <translation>検索</translation>
        </message>
        <message>
            <source>No items available</source>
            <translation>選択できる項目がありません</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
    </context>
    <context>
        <name>SelectionTile</name>
        <message>
            <source>None</source>
            <translation>なし</translation>
        </message>
    </context>
    <context>
        <name>SeparatorField</name>
        <message>
            <source>Separator</source>
            <translation>区切り文字</translation>
        </message>
    </context>
    <context>
        <name>SettingsPage</name>
        <message>
            <source>Back</source>
            <translation>戻る</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>設定</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Save</source>
            <translation>保存</translation>
        </message>
    </context>
    <context>
        <name>StartTimeDialog</name>
        <message>
            <source>Start Time</source>
            <translation>開始時間</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>確認</translation>
        </message>
    </context>
    <context>
        <name>StartTimeTile</name>
        <message>
            <source>Start Time</source>
            <translation>開始時間</translation>
        </message>
        <message>
            <source>Select time</source>
            <translation>時刻を選択</translation>
        </message>
    </context>
    <context>
        <name>StyleSection</name>
        <message>
            <source>Style</source>
            <translation>スタイル</translation>
        </message>
        <message>
            <source>Color</source>
            <translation>色</translation>
        </message>
        <message>
            <source>Show in banner</source>
            <translation>バナーに表示</translation>
        </message>
        <message>
            <source>Hide</source>
            <translation>非表示</translation>
        </message>
        <message>
            <source>Reminder</source>
            <translation>リマインダー</translation>
        </message>
    </context>
    <context>
        <name>SwitchModeDialog</name>
        <message>
            <source>Switch Mode</source>
            <translation>モードを切り替え</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>時間</translation>
        </message>
        <message>
            <source>Count</source>
            <translation>回数</translation>
        </message>
    </context>
    <context>
        <name>SyncSwitch</name>
        <message>
            <source>Sync</source>
            <translation>同期</translation>
        </message>
    </context>
    <context>
        <name>TagFilterSection</name>
        <message>
            <source>More</source>
            <translation>その他</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>削除</translation>
        </message>
        <message>
            <source>tags</source>
            <translation>タグ</translation>
        </message>
        <message>
            <source>Search</source>
            <translation>検索</translation>
        </message>
    </context>
    <context>
        <name>TagPickerDialog</name>
        <message>
            <source>tags</source>
            <translation>タグ</translation>
        </message>
    </context>
    <context>
        <name>TaskGenerationSection</name>
        <message>
            <source>Task Generation</source>
            <translation>タスク生成</translation>
        </message>
        <message>
            <source>Auto-generate daily tasks</source>
            <translation>毎日のタスクを自動生成</translation>
        </message>
    </context>
    <context>
        <name>TaskImport</name>
        <message>
            <source>The text is too long to import at once: %1 KB, at most %2 KB. Import it in parts.</source>
            <translation>テキストが長すぎて一度にインポートできません（%1 KB、上限 %2 KB）。分けてインポートしてください。</translation>
        </message>
        <message>
            <source>The text holds %1 tasks, more than the %2 one import takes. Import it in parts.</source>
            <translation>テキストには %1 件のタスクがあり、1 回のインポートの上限 %2 件を超えています。分けてインポートしてください。</translation>
        </message>
    </context>
    <context>
        <name>TaskListRow</name>
        <message>
            <source>Del Forever</source>
            <translation>完全に削除</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>復元</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>コピー</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Abandon</source>
            <translation>放棄</translation>
        </message>
        <message>
            <source>Today</source>
            <translation>今日</translation>
        </message>
        <message>
            <source>Tomorrow</source>
            <translation>明日</translation>
        </message>
        <message>
            <source>Next Day</source>
            <translation>翌日</translation>
        </message>
        <message>
            <source>Materialize</source>
            <translation>実体化</translation>
        </message>
        <message>
            <source>Sub Tasks</source>
            <translation>サブタスク</translation>
        </message>
    </context>
    <context>
        <name>TaskSelectionPage</name>
        <message>
            <source>No Date</source>
            <translation>日付なし</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>確認</translation>
        </message>
        <message>
            <source>Delete Task</source>
            <translation>タスクを削除</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>削除</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>戻る</translation>
        </message>
        <message>
            <source>Select All</source>
            <translation>すべて選択</translation>
        </message>
        <message>
            <source>Specify Date</source>
            <translation>日付を指定</translation>
        </message>
    </context>
    <context>
        <name>TaskSummarySection</name>
        <message>
            <source>Task Summary Settings</source>
            <translation>タスク要約の設定</translation>
        </message>
        <message>
            <source>Minimum time taken (minutes)</source>
            <translation>最短所要時間（分）</translation>
        </message>
        <message>
            <source>Separator</source>
            <translation>区切り文字</translation>
        </message>
        <message>
            <source>Colon</source>
            <translation>コロン</translation>
        </message>
    </context>
    <context>
        <name>TimePickerDialog</name>
        <message>
            <source>Select time</source>
            <translation>時刻を選択</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>確認</translation>
        </message>
    </context>
    <context>
        <name>TimeWordPickerPanel</name>
        <message>
            <source>Cannot exceed 24h</source>
            <translation>24時間を超えることはできません</translation>
        </message>
        <message>
            <source>Time word</source>
            <translation>時刻ワード</translation>
        </message>
        <message>
            <source>Hour</source>
            <translation>時間</translation>
        </message>
        <message>
            <source>Minute</source>
            <translation>分</translation>
        </message>
    </context>
    <context>
        <name>TimezonePickerDialog</name>
        <message>
            <source>Select Timezone</source>
            <translation>タイムゾーンを選択</translation>
        </message>
        <message>
            <source>Search timezone...</source>
            <translation>タイムゾーンを検索...</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
    </context>
    <context>
        <name>TransferConfirmDialog</name>
        <message>
            <source>Balance Transfer</source>
            <translation>残高の移行</translation>
        </message>
        <message>
            <source>Transfer Amount</source>
            <translation>移行量</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>確認</translation>
        </message>
    </context>
    <context>
        <name>TransferKindDialog</name>
        <message>
            <source>Transfer Amount</source>
            <translation>移行量</translation>
        </message>
        <message>
            <source>Transfer All</source>
            <translation>すべて移行</translation>
        </message>
        <message>
            <source>Specify Manually</source>
            <translation>手動で指定</translation>
        </message>
    </context>
    <context>
        <name>TransferTargetDialog</name>
        <message>
            <source>Transfer to Account</source>
            <translation>移行先アカウント</translation>
        </message>
        <message>
            <source>None</source>
            <translation>なし</translation>
        </message>
        <message>
            <source>No progress account available to transfer to</source>
            <translation>移行できる進捗アカウントがありません</translation>
        </message>
    </context>
    <context>
        <name>TriggerEditorDialog</name>
        <message>
            <source>Add Trigger</source>
            <translation>トリガーを追加</translation>
        </message>
        <message>
            <source>Edit Trigger</source>
            <translation>トリガーを編集</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>削除</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Save</source>
            <translation>保存</translation>
        </message>
    </context>
    <context>
        <name>TriggerKindSheet</name>
        <message>
            <source>Daily</source>
            <translation>毎日</translation>
        </message>
        <message>
            <source>Weekly</source>
            <translation>毎週</translation>
        </message>
        <message>
            <source>Monthly</source>
            <translation>毎月</translation>
        </message>
        <message>
            <source>Yearly</source>
            <translation>毎年</translation>
        </message>
        <message>
            <source>What If</source>
            <translation>条件</translation>
        </message>
        <message>
            <source>Add Trigger</source>
            <translation>トリガーを追加</translation>
        </message>
        <message>
            <source>e.g., </source>
            <translation>例：</translation>
        </message>
    </context>
    <context>
        <name>TriggerRow</name>
        <message>
            <source>Edit fields</source>
            <translation>フィールドを編集</translation>
        </message>
    </context>
    <context>
        <name>UnsavedChangesDialog</name>
        <message>
            <source>Create Copy</source>
            <translation>コピーを作成</translation>
        </message>
        <message>
            <source>Save Changes</source>
            <translation>変更を保存</translation>
        </message>
        <message>
            <source>Create a copy of this item before exiting?</source>
            <translation>終了する前にこの項目のコピーを作成しますか？</translation>
        </message>
        <message>
            <source>You have unsaved changes. Do you want to save before exiting?</source>
            <translation>保存されていない変更があります。終了する前に保存しますか？</translation>
        </message>
        <message>
            <source>Discard</source>
            <translation>破棄</translation>
        </message>
        <message>
            <source>Save</source>
            <translation>保存</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
    </context>
    <context>
        <name>VersionLine</name>
        <message>
            <source>New version available: </source>
            <translation>新しいバージョンが利用可能：</translation>
        </message>
    </context>
    <context>
        <name>VirtualTaskNotice</name>
        <message>
            <source>Virtual tasks have fewer editable options. After converting to a real task, all options can be modified.</source>
            <translation>仮想タスクは編集できる項目が限られています。実タスクに変換すると、すべての項目を変更できます。</translation>
        </message>
        <message>
            <source>Convert to real task</source>
            <translation>実タスクに変換</translation>
        </message>
    </context>
    <context>
        <name>zmk::AppShell</name>
        <message>
            <source>The database file %1 is damaged: some of what it holds cannot be read. Make a full export now (Settings, Data Management) to save what can still be read, then restore the file from a backup, or move it aside and start the program again to begin with a new one.</source>
            <translation>データベースファイル %1 が破損しています。保存されている内容の一部を読み取れません。今すぐ完全エクスポート（設定 → データ管理）を行って読み取れる内容を保存してください。その後、バックアップからファイルを復元するか、ファイルを別の場所に移してからプログラムを再起動し、新しいデータベースで始めてください。</translation>
        </message>
    </context>
    <context>
        <name>zmk::BackgroundImageTileModel</name>
        <message>
            <source>The picture could not be read</source>
            <translation>画像を読み込めませんでした</translation>
        </message>
    </context>
    <context>
        <name>zmk::CategoryPlanListModel</name>
        <message>
            <source>Error</source>
            <translation>エラー</translation>
        </message>
        <message>
            <source>Plan</source>
            <translation>計画</translation>
        </message>
        <message>
            <source>Sub Plans</source>
            <translation>サブ計画</translation>
        </message>
    </context>
    <context>
        <name>zmk::ChipListActions</name>
        <message>
            <source>Copy or delete "%1"?</source>
            <translation>「%1」をコピーまたは削除しますか？</translation>
        </message>
        <message>
            <source>Copied to clipboard</source>
            <translation>クリップボードにコピーしました</translation>
        </message>
    </context>
    <context>
        <name>zmk::ClippingCategoryPageModel</name>
        <message>
            <source>Error</source>
            <translation>エラー</translation>
        </message>
        <message>
            <source>Started fetching titles.</source>
            <translation>タイトルの取得を開始しました。</translation>
        </message>
    </context>
    <context>
        <name>zmk::ClippingEditModel</name>
        <message>
            <source>Confirm</source>
            <translation>確認</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>削除</translation>
        </message>
        <message>
            <source>Are you sure you want to delete &quot;%1&quot;?</source>
            <translation>「%1」を削除してもよろしいですか？</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>復元</translation>
        </message>
        <message>
            <source>Del Forever</source>
            <translation>完全に削除</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>エラー</translation>
        </message>
    </context>
    <context>
        <name>zmk::ClippingsHomeModel</name>
        <message>
            <source>Error</source>
            <translation>エラー</translation>
        </message>
        <message>
            <source>Uncategorized</source>
            <translation>未分類</translation>
        </message>
    </context>
    <context>
        <name>zmk::DescriptionSectionModel</name>
        <message>
            <source>Total </source>
            <translation>合計 </translation>
        </message>
        <message>
            <source>1 item</source>
            <translation>1件</translation>
        </message>
        <message>
            <source> items</source>
            <translation>件</translation>
        </message>
        <message>
            <source>Clippings</source>
            <translation>クリップ</translation>
        </message>
        <message>
            <source>Import Multiple</source>
            <translation>複数インポート</translation>
        </message>
        <message>
            <source>One description per line...</source>
            <translation>1行に1つの説明...</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>確認</translation>
        </message>
    </context>
    <context>
        <name>zmk::EditorActionsState</name>
        <message>
            <source>Delete Plan</source>
            <translation>計画を削除</translation>
        </message>
        <message>
            <source>Delete Trigger</source>
            <translation>トリガーを削除</translation>
        </message>
        <message>
            <source>Delete Category</source>
            <translation>カテゴリを削除</translation>
        </message>
        <message>
            <source>Delete Progress Account</source>
            <translation>進捗アカウントを削除</translation>
        </message>
        <message>
            <source>Delete Plan Pack</source>
            <translation>プランパックを削除</translation>
        </message>
        <message>
            <source>Delete Variable</source>
            <translation>変数を削除</translation>
        </message>
        <message>
            <source>Delete Task</source>
            <translation>タスクを削除</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>エラー</translation>
        </message>
        <message>
            <source>Save before copying</source>
            <translation>コピーする前に保存</translation>
        </message>
        <message>
            <source>Please save your changes before copying.</source>
            <translation>コピーする前に変更を保存してください。</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>確認</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>削除</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>復元</translation>
        </message>
        <message>
            <source>Del Forever</source>
            <translation>完全に削除</translation>
        </message>
    </context>
    <context>
        <name>zmk::FullDataTransfer</name>
        <message>
            <source>Import</source>
            <translation>インポート</translation>
        </message>
        <message>
            <source>Paste plan JSON here</source>
            <translation>ここにプランの JSON を貼り付けてください</translation>
        </message>
    </context>
    <context>
        <name>zmk::JournalPageModel</name>
        <message>
            <source>Today</source>
            <translation>今日</translation>
        </message>
        <message>
            <source>Yesterday</source>
            <translation>昨日</translation>
        </message>
        <message>
            <source>Tomorrow</source>
            <translation>明日</translation>
        </message>
    </context>
    <context>
        <name>zmk::MyDayModel</name>
        <message>
            <source>Connection timeout. Please try again.</source>
            <translation>接続がタイムアウトしました。もう一度お試しください。</translation>
        </message>
        <message>
            <source>Network error. Please check your connection.</source>
            <translation>ネットワークエラーです。接続を確認してください。</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>エラー</translation>
        </message>
        <message>
            <source>Task</source>
            <translation>タスク</translation>
        </message>
        <message>
            <source>No tasks for today</source>
            <translation>今日のタスクはありません</translation>
        </message>
        <message>
            <source>1 task</source>
            <extracomment>the count of selected tasks inside a question</extracomment>
            <translation>1</translation>
        </message>
        <message>
            <source>%1 tasks</source>
            <translation>%1</translation>
        </message>
        <message>
            <source>Are you sure you want to delete %1?</source>
            <extracomment>%1 is the count of selected tasks (&quot;3 tasks&quot;; in Japanese the number alone)</extracomment>
            <translation>%1件のタスクを削除してもよろしいですか？</translation>
        </message>
        <message>
            <source>Are you sure you want to set %1 to no date?</source>
            <extracomment>%1 is the count of selected tasks (&quot;3 tasks&quot;; in Japanese the number alone)</extracomment>
            <translation>%1件のタスクを日付なしに設定してもよろしいですか？</translation>
        </message>
        <message>
            <source>You have %1 uncompleted task from yesterday</source>
            <translation>昨日の未完了タスクが%1件あります</translation>
        </message>
        <message>
            <source>You have %1 uncompleted tasks from yesterday</source>
            <translation>昨日の未完了タスクが%1件あります</translation>
        </message>
        <message>
            <source>View the tasks of %1?</source>
            <translation>%1 のタスクを表示しますか？</translation>
        </message>
        <message>
            <source>No tasks to export</source>
            <translation>エクスポートするタスクがありません</translation>
        </message>
        <message>
            <source>Tasks copied to clipboard</source>
            <translation>タスクをクリップボードにコピーしました</translation>
        </message>
        <message>
            <source>The inference server sent a reply that could not be read</source>
            <translation>推論サーバーから読み取れない応答が返されました</translation>
        </message>
    </context>
    <context>
        <name>zmk::PackChoicesModel</name>
        <message>
            <source>None</source>
            <translation>なし</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>エラー</translation>
        </message>
    </context>
    <context>
        <name>zmk::PackOriginModel</name>
        <message>
            <source>Version</source>
            <translation>バージョン</translation>
        </message>
        <message>
            <extracomment>The number of the pack&apos;s plan a plan was installed from.</extracomment>
            <source>From plan %1</source>
            <translation>プラン%1から</translation>
        </message>
    </context>
    <context>
        <name>zmk::PlanCategoryLoader</name>
        <message>
            <source>Add Category</source>
            <translation>カテゴリを追加</translation>
        </message>
        <message>
            <source>Edit Category</source>
            <translation>カテゴリを編集</translation>
        </message>
    </context>
    <context>
        <name>zmk::PlanPacksModel</name>
        <message>
            <source>Error</source>
            <translation>エラー</translation>
        </message>
        <message>
            <source>New Plan Pack</source>
            <translation>プランパックを作成</translation>
        </message>
    </context>
    <context>
        <name>zmk::ProviderListModel</name>
        <message>
            <source>Error</source>
            <translation>エラー</translation>
        </message>
    </context>
    <context>
        <name>zmk::ProgressAccountModel</name>
        <message>
            <source>Total Completed</source>
            <translation>総完了量</translation>
        </message>
        <message>
            <source>Count</source>
            <translation>回数</translation>
        </message>
        <message>
            <source>Custom Int</source>
            <translation>カスタム整数</translation>
        </message>
        <message>
            <source>Transfer amount cannot be zero</source>
            <translation>移行量を0にすることはできません</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>エラー</translation>
        </message>
    </context>
    <context>
        <name>zmk::TextFileReader</name>
        <message>
            <source>The file &quot;%1&quot; does not exist.</source>
            <translation>ファイル「%1」は存在しません。</translation>
        </message>
        <message>
            <source>The file &quot;%1&quot; cannot be read.</source>
            <translation>ファイル「%1」を読み込めません。</translation>
        </message>
        <message>
            <source>The file &quot;%1&quot; is larger than %2.</source>
            <extracomment>%2 is the largest size, such as &quot;4 MB&quot;</extracomment>
            <translation>ファイル「%1」は%2を超えています。</translation>
        </message>
        <message>
            <source>The file &quot;%1&quot; is not UTF-8 text.</source>
            <translation>ファイル「%1」は UTF-8 のテキストではありません。</translation>
        </message>
    </context>
    <context>
        <name>zmk::NewClippingState</name>
        <message>
            <source>A clipping with the same content already exists.</source>
            <translation>同じ内容のクリップが既に存在します。</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>エラー</translation>
        </message>
    </context>
    <context>
        <name>zmk::OssLicensesModel</name>
        <message>
            <source>background</source>
            <translation>背景</translation>
        </message>
        <message>
            <source>background dark</source>
            <translation>ダーク背景</translation>
        </message>
        <message>
            <source> on </source>
            <translation> / </translation>
        </message>
    </context>
    <context>
        <name>zmk::PlanCardModel</name>
        <message>
            <source>the plan is closed</source>
            <translation>計画は停止中です</translation>
        </message>
        <message>
            <source>skip next %1 runs</source>
            <translation>次の %1 回をスキップ</translation>
        </message>
        <message>
            <source>…</source>
            <translation>…</translation>
        </message>
        <message>
            <source>Triggered by sub-plans</source>
            <translation>サブ計画によってトリガー</translation>
        </message>
        <message>
            <source>Missing trigger</source>
            <translation>トリガーがありません</translation>
        </message>
        <message>
            <source>when parent plan is triggered</source>
            <translation>親計画がトリガーされたとき</translation>
        </message>
        <message>
            <source>Except</source>
            <translation>除外</translation>
        </message>
        <message>
            <source>tags</source>
            <translation>タグ</translation>
        </message>
        <message>
            <source>Del Forever</source>
            <translation>完全に削除</translation>
        </message>
    </context>
    <context>
        <name>zmk::RelationshipModel</name>
        <message>
            <source>has plan</source>
            <translation>計画あり</translation>
        </message>
        <message>
            <source>progress: </source>
            <translation>進捗: </translation>
        </message>
        <message>
            <source>Planned</source>
            <translation>予定</translation>
        </message>
        <message>
            <source>Proposed</source>
            <translation>提案</translation>
        </message>
        <message>
            <source>has parent task</source>
            <translation>親タスクあり</translation>
        </message>
        <message>
            <source>has parent plan</source>
            <translation>親計画あり</translation>
        </message>
        <message>
            <source>Create Plan</source>
            <translation>計画を作成</translation>
        </message>
        <message>
            <source>Create a plan based on this task?</source>
            <translation>このタスクに基づいて計画を作成しますか？</translation>
        </message>
        <message>
            <source>Add</source>
            <translation>追加</translation>
        </message>
        <message>
            <source>Create Task for Today</source>
            <translation>今日のタスクを作成</translation>
        </message>
        <message>
            <source>Create a task for today based on this plan?</source>
            <translation>この計画に基づいて今日のタスクを作成しますか？</translation>
        </message>
    </context>
    <context>
        <name>zmk::SettingsPageModel</name>
        <message>
            <source>Latitude must be between -90 and 90</source>
            <translation>緯度は -90 から 90 の間で指定してください</translation>
        </message>
        <message>
            <source>Longitude must be between -180 and 180</source>
            <translation>経度は -180 から 180 の間で指定してください</translation>
        </message>
        <message>
            <source>Website</source>
            <translation>ウェブサイト</translation>
        </message>
        <message>
            <source>Your account, devices and synced data on the web</source>
            <translation>ウェブでアカウント、デバイス、同期データを管理</translation>
        </message>
        <message>
            <source>WeChat Group</source>
            <translation>WeChatグループ</translation>
        </message>
        <message>
            <source>Forum</source>
            <translation>フォーラム</translation>
        </message>
        <message>
            <source>Questions, ideas and plans shared by other users</source>
            <translation>他のユーザーが共有する質問、アイデア、計画</translation>
        </message>
        <message>
            <source>Guide</source>
            <translation>ガイド</translation>
        </message>
        <message>
            <source>Download</source>
            <translation>ダウンロード</translation>
        </message>
        <message>
            <source>Invalid</source>
            <translation>無効</translation>
        </message>
        <message>
            <source>Must be a non-negative integer</source>
            <translation>0 以上の整数を入力してください</translation>
        </message>
        <message>
            <source>Must be between 1 and 120</source>
            <translation>1 から 120 の間で指定してください</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>エラー</translation>
        </message>
        <message>
            <source>Copied to clipboard</source>
            <translation>クリップボードにコピーしました</translation>
        </message>
        <message>
            <source>Must be at most %1</source>
            <translation>%1 以下にしてください</translation>
        </message>
    </context>
    <context>
        <name>AddItemDialog</name>
        <message>
            <source>Add</source>
            <translation>追加</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名前</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>時間</translation>
        </message>
        <message>
            <source>Count</source>
            <translation>回数</translation>
        </message>
    </context>
    <context>
        <name>CollapsibleSection</name>
        <message>
            <source>Collapse</source>
            <translation>折りたたむ</translation>
        </message>
        <message>
            <source>Expand</source>
            <translation>展開</translation>
        </message>
    </context>
    <context>
        <name>ProgressListPage</name>
        <message>
            <source>Filter</source>
            <translation>フィルター</translation>
        </message>
        <message>
            <source>Open navigation menu</source>
            <translation>ナビゲーションメニューを開く</translation>
        </message>
        <message>
            <source>Add</source>
            <translation>追加</translation>
        </message>
    </context>
    <context>
        <name>ProgressLog</name>
        <message>
            <source>Task Duration Changed</source>
            <translation>タスク所要時間の変更</translation>
        </message>
        <message>
            <source>Task Deleted</source>
            <translation>タスクが削除されました</translation>
        </message>
        <message>
            <source>Task Copied</source>
            <translation>タスクがコピーされました</translation>
        </message>
        <message>
            <source>Task Restored</source>
            <translation>タスクが復元されました</translation>
        </message>
        <message>
            <source>Task Linked</source>
            <translation>タスクがリンクされました</translation>
        </message>
        <message>
            <source>Task Unlinked</source>
            <translation>タスクのリンクが解除されました</translation>
        </message>
        <message>
            <source>Manual Adjust</source>
            <translation>手動調整</translation>
        </message>
        <message>
            <source>Revert</source>
            <translation>取り消し</translation>
        </message>
        <message>
            <source>Balance Transfer</source>
            <translation>残高の移行</translation>
        </message>
        <message>
            <source>Planned</source>
            <translation>予定</translation>
        </message>
        <message>
            <source>Proposed</source>
            <translation>提案</translation>
        </message>
    </context>
    <context>
        <name>ProgressStatus</name>
        <message>
            <source>Saved</source>
            <translation>節約</translation>
        </message>
        <message>
            <source>Over Budget</source>
            <translation>超過</translation>
        </message>
        <message>
            <source>Behind</source>
            <translation>遅れ</translation>
        </message>
        <message>
            <source>Ahead</source>
            <translation>進み</translation>
        </message>
    </context>
    <context>
        <name>zmk::ProgressAccountsModel</name>
        <message>
            <source>Error</source>
            <translation>エラー</translation>
        </message>
        <message>
            <source>Progress Account</source>
            <translation>進捗アカウント</translation>
        </message>
    </context>
    <context>
        <name>PTaskDetailsPage</name>
        <message>
            <source>Task Details</source>
            <translation>タスクの詳細</translation>
        </message>
        <message>
            <source>Delete Task</source>
            <translation>タスクを削除</translation>
        </message>
        <message>
            <source>Has been cancelled.</source>
            <translation>キャンセルされました。</translation>
        </message>
        <message>
            <source>Has been abandoned.</source>
            <translation>放棄されました。</translation>
        </message>
    </context>
    <context>
        <name>SubPlanList</name>
        <message>
            <source>Sub Plans</source>
            <translation>サブ計画</translation>
        </message>
        <message>
            <source>New Plan</source>
            <translation>新しい計画</translation>
        </message>
    </context>
    <context>
        <name>SubTaskList</name>
        <message>
            <source>Sub Tasks</source>
            <translation>サブタスク</translation>
        </message>
        <message>
            <source>New Task</source>
            <translation>新しいタスク</translation>
        </message>
    </context>
    <context>
        <name>TaskContentField</name>
        <message>
            <source>Task</source>
            <translation>タスク</translation>
        </message>
    </context>
    <context>
        <name>TaskDetailsMore</name>
        <message>
            <source>More</source>
            <translation>その他</translation>
        </message>
        <message>
            <source>As preset task</source>
            <translation>プリセットタスクとして</translation>
        </message>
        <message>
            <source>Which Day</source>
            <translation>どの曜日</translation>
        </message>
    </context>
    <context>
        <name>TaskEditPage</name>
        <message>
            <source>Copy Task</source>
            <translation>タスクをコピー</translation>
        </message>
        <message>
            <source>Edit Task</source>
            <translation>タスクを編集</translation>
        </message>
        <message>
            <source>Delete Task</source>
            <translation>タスクを削除</translation>
        </message>
        <message>
            <source>Completed</source>
            <translation>完了</translation>
        </message>
        <message>
            <source>This task will not remind you because:</source>
            <translation>このタスクは次の理由で通知されません：</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>クリア</translation>
        </message>
        <message>
            <source>Start Countdown</source>
            <translation>カウントダウンを開始</translation>
        </message>
        <message>
            <source>Sync duration to plan</source>
            <translation>所要時間を計画に同期</translation>
        </message>
        <message>
            <source>Completed at</source>
            <translation>完了日時</translation>
        </message>
        <message>
            <source>Show all fields</source>
            <translation>すべての項目を表示</translation>
        </message>
    </context>
    <context>
        <name>zmk::TaskEditPageModel</name>
        <message>
            <source>Task is already deleted</source>
            <translation>タスクは削除済みです</translation>
        </message>
        <message>
            <source>No date set</source>
            <translation>日付が設定されていません</translation>
        </message>
        <message>
            <source>Start time has passed</source>
            <translation>開始時刻を過ぎています</translation>
        </message>
        <message>
            <source>Task is already completed</source>
            <translation>タスクは完了済みです</translation>
        </message>
        <message>
            <source>%1 Timing Finished</source>
            <translation>%1 計時終了</translation>
        </message>
        <message>
            <source>%1 Countdown Finished</source>
            <translation>%1 カウントダウン終了</translation>
        </message>
        <message>
            <source>Countdown Finished</source>
            <translation>カウントダウン終了</translation>
        </message>
        <message>
            <source>Failed to sync duration to plan</source>
            <translation>所要時間の計画への同期に失敗しました</translation>
        </message>
        <message>
            <source>Duration synced to plan</source>
            <translation>所要時間を計画に同期しました</translation>
        </message>
    </context>
    <context>
        <name>zmk::VariableValueFieldState</name>
        <message>
            <source>Unspecified</source>
            <translation>未指定</translation>
        </message>
    </context>
    <context>
        <name>PlanPackEditPage</name>
        <message>
            <source>Edit Plan Pack</source>
            <translation>プランパックを編集</translation>
        </message>
        <message>
            <source>New Plan Pack</source>
            <translation>プランパックを作成</translation>
        </message>
        <message>
            <source>Delete Plan Pack</source>
            <translation>プランパックを削除</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>コピー</translation>
        </message>
        <message>
            <source>Uses a &quot;one time on&quot; or a description list; cannot be bound to a plan category</source>
            <translation>「単発 on」または説明リストを使用しているため、計画カテゴリにバインドできません</translation>
        </message>
        <message>
            <source>Metadata</source>
            <translation>メタデータ</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名前</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>説明</translation>
        </message>
        <message>
            <source>Import Plan Pack</source>
            <translation>プランパックをインポート</translation>
        </message>
        <message>
            <source>Export Plan Pack</source>
            <translation>プランパックをエクスポート</translation>
        </message>
    </context>
    <context>
        <name>VariableTypeNames</name>
        <message>
            <source>String</source>
            <translation>文字列</translation>
        </message>
        <message>
            <source>Integer</source>
            <translation>整数</translation>
        </message>
        <message>
            <source>Boolean</source>
            <translation>真偽値</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>期間</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>時刻</translation>
        </message>
        <message>
            <source>Date</source>
            <translation>日付</translation>
        </message>
    </context>
    <context>
        <name>PackVariablesSection</name>
        <message>
            <source>Variables</source>
            <translation>変数</translation>
        </message>
        <message>
            <source>Default</source>
            <translation>既定値</translation>
        </message>
        <message>
            <source>Variable Name</source>
            <translation>変数名</translation>
        </message>
        <message>
            <source>Add Variable</source>
            <translation>変数を追加</translation>
        </message>
    </context>
    <context>
        <name>PackPlansSection</name>
        <message>
            <source>Plans</source>
            <translation>プラン</translation>
        </message>
        <message>
            <source>Not idempotent</source>
            <translation>非冪等</translation>
        </message>
        <message>
            <source>Plan is empty</source>
            <translation>プランが空です</translation>
        </message>
        <message>
            <source>Add Plan</source>
            <translation>プランを追加</translation>
        </message>
    </context>
    <context>
        <name>PackPublicTagsSection</name>
        <message>
            <source>Public Tags</source>
            <translation>公開タグ</translation>
        </message>
        <message>
            <source>Tag Name</source>
            <translation>タグ名</translation>
        </message>
        <message>
            <source>Add Public Tag</source>
            <translation>公開タグを追加</translation>
        </message>
    </context>
    <context>
        <name>PublicTagDialog</name>
        <message>
            <source>Add Public Tag</source>
            <translation>公開タグを追加</translation>
        </message>
        <message>
            <source>Public Tag</source>
            <translation>公開タグ</translation>
        </message>
        <message>
            <source>Tag Name</source>
            <translation>タグ名</translation>
        </message>
        <message>
            <source>Search</source>
            <translation>検索</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>説明</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>削除</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>確認</translation>
        </message>
    </context>
    <context>
        <name>PackMoreSection</name>
        <message>
            <source>More</source>
            <translation>その他</translation>
        </message>
        <message>
            <source>Format Version</source>
            <translation>フォーマットバージョン</translation>
        </message>
        <message>
            <source>Package Version</source>
            <translation>パッケージバージョン</translation>
        </message>
        <message>
            <source>Author</source>
            <translation>作成者</translation>
        </message>
        <message>
            <source>You</source>
            <translation>あなた</translation>
        </message>
        <message>
            <source>Idempotent</source>
            <translation>冪等</translation>
        </message>
        <message>
            <source>Not idempotent</source>
            <translation>非冪等</translation>
        </message>
        <message>
            <source>No matter how many times it is inferred, the plan itself never changes.</source>
            <translation>何度推論されても、プラン自体は変わりません。</translation>
        </message>
        <message>
            <source>Not idempotent, because %1 is used.</source>
            <translation>非冪等です。%1 を使用しているためです。</translation>
        </message>
    </context>
    <context>
        <name>PackVariableEditorPage</name>
        <message>
            <source>Variable</source>
            <translation>変数</translation>
        </message>
        <message>
            <source>Delete Variable</source>
            <translation>変数を削除</translation>
        </message>
        <message>
            <source>Variable Name</source>
            <translation>変数名</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名前</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>説明</translation>
        </message>
        <message>
            <source>Default</source>
            <translation>既定値</translation>
        </message>
        <message>
            <source>Required</source>
            <translation>必須</translation>
        </message>
    </context>
    <context>
        <name>PackVariableTypeField</name>
        <message>
            <source>Type</source>
            <translation>型</translation>
        </message>
    </context>
    <context>
        <name>PlanEditPage</name>
        <message>
            <source>Edit Plan</source>
            <translation>計画を編集</translation>
        </message>
        <message>
            <source>Copy Plan</source>
            <translation>計画をコピー</translation>
        </message>
        <message>
            <source>Delete Plan</source>
            <translation>計画を削除</translation>
        </message>
        <message>
            <source>Export to clipboard</source>
            <translation>クリップボードにエクスポート</translation>
        </message>
        <message>
            <source>The stored definition of this plan could not be read; it cannot be edited here.</source>
            <translation>この計画の保存された定義を読み取れませんでした。ここでは編集できません。</translation>
        </message>
        <message>
            <source>Change Description Source</source>
            <translation>説明のソースを切り替え</translation>
        </message>
        <message>
            <source>Export plan</source>
            <translation>計画をエクスポート</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>クリア</translation>
        </message>
        <message>
            <source>Except</source>
            <translation>除外</translation>
        </message>
        <message>
            <source>Tags</source>
            <translation>タグ</translation>
        </message>
        <message>
            <source>Comment</source>
            <translation>コメント</translation>
        </message>
    </context>
    <context>
        <name>zmk::PlanEditModel</name>
        <message>
            <source>Copied to clipboard</source>
            <translation>クリップボードにコピーしました</translation>
        </message>
        <message>
            <source>Error: </source>
            <translation>エラー: </translation>
        </message>
    </context>
    <context>
        <name>zmk::SyncActions</name>
        <message>
            <source>Enable Sync</source>
            <translation>同期を有効化</translation>
        </message>
        <message>
            <source>Please enter your password to enable sync</source>
            <translation>同期を有効にするには、パスワードを入力してください</translation>
        </message>
        <message>
            <source>Enable</source>
            <translation>有効にする</translation>
        </message>
        <message>
            <source>The maximum number of devices has been reached. Please delete other devices and try again.</source>
            <translation>デバイス数の上限に達しました。他のデバイスを削除してから再試行してください。</translation>
        </message>
        <message>
            <source>Not connected to sync server</source>
            <translation>同期サーバーに接続していません</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>エラー</translation>
        </message>
        <message>
            <source>Local device removed</source>
            <translation>ローカルデバイスを削除しました</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>削除</translation>
        </message>
        <message>
            <source>Sync failed</source>
            <translation>同期失敗</translation>
        </message>
        <message>
            <source>Requires full upload or full download first</source>
            <translation>最初に全量アップロードまたは全量ダウンロードが必要です</translation>
        </message>
        <message>
            <source>Sync successful</source>
            <translation>同期成功</translation>
        </message>
        <message>
            <source>Sync error: </source>
            <translation>同期エラー：</translation>
        </message>
        <message>
            <source>Full Download</source>
            <translation>全量ダウンロード</translation>
        </message>
        <message>
            <source>This will download all data from the server and overwrite local data. Are you sure you want to continue?</source>
            <translation>サーバーからすべてのデータをダウンロードし、ローカルデータを上書きします。続行しますか？</translation>
        </message>
        <message>
            <source>No encryption key set. Data will NOT be decrypted after download.</source>
            <translation>暗号化キーが設定されていません。ダウンロード後にデータは復号されません。</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>確認</translation>
        </message>
        <message>
            <source>Sync server URL is empty</source>
            <translation>同期サーバーURLが空です</translation>
        </message>
        <message>
            <source>Download successful</source>
            <translation>ダウンロードに成功しました</translation>
        </message>
        <message>
            <source>Upload successful</source>
            <translation>アップロードに成功しました</translation>
        </message>
        <message>
            <source>Synced, 1 change could not be read</source>
            <translation>同期しました。1 件の変更を読み取れませんでした</translation>
        </message>
        <message>
            <source>Synced, %1 changes could not be read</source>
            <translation>同期しました。%1 件の変更を読み取れませんでした</translation>
        </message>
        <message>
            <source>Full download cancelled</source>
            <translation>全量ダウンロードをキャンセルしました</translation>
        </message>
        <message>
            <source>Full upload cancelled</source>
            <translation>完全アップロードをキャンセルしました</translation>
        </message>
    </context>
    <context>
        <name>AccountActions</name>
        <message>
            <source>Delete Account</source>
            <translation>アカウントを削除</translation>
        </message>
        <message>
            <source>Your account will be deleted immediately and cannot be recovered.</source>
            <translation>アカウントは直ちに削除され、復元できません。</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>削除</translation>
        </message>
        <message>
            <source>Not connected to account server</source>
            <translation>アカウントサーバーに接続されていません</translation>
        </message>
    </context>
    <context>
        <name>SignInRules</name>
        <message>
            <source>Enter your email</source>
            <translation>メールアドレスを入力してください</translation>
        </message>
        <message>
            <source>Username or password cannot be empty</source>
            <translation>ユーザー名またはパスワードは空にできません</translation>
        </message>
        <message>
            <source>Enter your password</source>
            <translation>パスワードを入力してください</translation>
        </message>
        <message>
            <source>Re-enter your password</source>
            <translation>パスワードを再入力してください</translation>
        </message>
        <message>
            <source>Passwords do not match</source>
            <translation>パスワードが一致しません</translation>
        </message>
    </context>
    <context>
        <name>SignInModel</name>
        <message>
            <source>Not connected to account server</source>
            <translation>アカウントサーバーに接続されていません</translation>
        </message>
        <message>
            <source>Registration successful. Please log in.</source>
            <translation>登録が完了しました。ログインしてください。</translation>
        </message>
        <message>
            <source>Login failed</source>
            <translation>ログインに失敗しました</translation>
        </message>
    </context>
    <context>
        <name>EmailLoginPage</name>
        <message>
            <source>Back</source>
            <translation>戻る</translation>
        </message>
        <message>
            <source>Login</source>
            <translation>ログイン</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>メールアドレス</translation>
        </message>
        <message>
            <source>Enter your email</source>
            <translation>メールアドレスを入力してください</translation>
        </message>
        <message>
            <source>Username</source>
            <translation>ユーザー名</translation>
        </message>
        <message>
            <source>Password</source>
            <translation>パスワード</translation>
        </message>
        <message>
            <source>Enter your password</source>
            <translation>パスワードを入力してください</translation>
        </message>
        <message>
            <source>Confirm Password</source>
            <translation>パスワード（確認）</translation>
        </message>
        <message>
            <source>Re-enter your password</source>
            <translation>パスワードを再入力してください</translation>
        </message>
        <message>
            <source>Register</source>
            <translation>登録</translation>
        </message>
        <message>
            <source>Already have an account?</source>
            <translation>アカウントをお持ちの方</translation>
        </message>
        <message>
            <source>Don&apos;t have an account?</source>
            <translation>アカウントをお持ちでない方</translation>
        </message>
    </context>
    <context>
        <name>AccountTextField</name>
        <message>
            <source>Show password</source>
            <translation>パスワードを表示</translation>
        </message>
        <message>
            <source>Hide password</source>
            <translation>パスワードを隠す</translation>
        </message>
    </context>
    <context>
        <name>AccountCredentialsDialog</name>
        <message>
            <source>Confirm</source>
            <translation>確認</translation>
        </message>
        <message>
            <source>Username</source>
            <translation>ユーザー名</translation>
        </message>
        <message>
            <source>Password</source>
            <translation>パスワード</translation>
        </message>
        <message>
            <source>Enter your password</source>
            <translation>パスワードを入力してください</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
    </context>
    <context>
        <name>DevicesModel</name>
        <message>
            <source>Remove Device from Sync Service</source>
            <translation>同期サービスからこのデバイスを削除</translation>
        </message>
        <message>
            <source>Removing this device will disable sync. This will not delete data on the sync server or local data, it only frees up a device slot for new device registration.</source>
            <translation>このデバイスを削除すると同期が無効になります。同期サーバー上のデータやローカルのデータは削除されず、新しいデバイスを登録するための枠が空くだけです。</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>削除</translation>
        </message>
        <message>
            <source>This Device</source>
            <translation>このデバイス</translation>
        </message>
    </context>
    <context>
        <name>DevicesSection</name>
        <message>
            <source>Clients</source>
            <translation>デバイス</translation>
        </message>
        <message>
            <source>Sync</source>
            <translation>同期</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>削除</translation>
        </message>
        <message>
            <source>Remove Device from Sync Service</source>
            <translation>同期サービスからこのデバイスを削除</translation>
        </message>
    </context>
    <context>
        <name>SyncActionsBlock</name>
        <message>
            <source>Full Upload</source>
            <translation>完全アップロード</translation>
        </message>
        <message>
            <source>Full Download</source>
            <translation>完全ダウンロード</translation>
        </message>
        <message>
            <source>Resume Sync</source>
            <translation>同期を再開</translation>
        </message>
        <message>
            <source>Pause Sync</source>
            <translation>同期を一時停止</translation>
        </message>
        <message>
            <source>Decrypt Data</source>
            <translation>データを復号</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
    </context>
    <context>
        <name>FullUploadDialog</name>
        <message>
            <source>Full Upload</source>
            <translation>完全アップロード</translation>
        </message>
        <message>
            <source>Enable sync for all items</source>
            <translation>すべての項目で同期を有効にする</translation>
        </message>
        <message>
            <source>Data will be encrypted during this upload</source>
            <translation>このアップロードではデータが暗号化されます</translation>
        </message>
        <message>
            <source>No encryption key set. Data will NOT be encrypted during upload.</source>
            <translation>暗号化キーが設定されていません。アップロード時にデータは暗号化されません。</translation>
        </message>
        <message>
            <source>Generate key and encrypt upload</source>
            <translation>キーを生成して暗号化アップロード</translation>
        </message>
        <message>
            <source>Upload without encryption</source>
            <translation>暗号化せずにアップロード</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>確認</translation>
        </message>
    </context>
    <context>
        <name>ResolveConflictPage</name>
        <message>
            <source>Resolve Conflict</source>
            <translation>競合を解決</translation>
        </message>
        <message>
            <source>Unknown type</source>
            <translation>不明な種類</translation>
        </message>
        <message>
            <source>Unknown entity type</source>
            <translation>不明なエンティティの種類</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>戻る</translation>
        </message>
        <message>
            <source>Failed to fetch cloud data.</source>
            <translation>クラウドデータの取得に失敗しました。</translation>
        </message>
        <message>
            <source>This type doesn't support showing differences yet</source>
            <translation>この種類はまだ差分の表示に対応していません</translation>
        </message>
        <message>
            <source>Local</source>
            <translation>ローカル</translation>
        </message>
        <message>
            <source>No differences</source>
            <translation>差分はありません</translation>
        </message>
        <message>
            <source>Local overrides cloud</source>
            <translation>ローカルでクラウドを上書き</translation>
        </message>
        <message>
            <source>Cloud overrides local</source>
            <translation>クラウドでローカルを上書き</translation>
        </message>
        <message>
            <source>Use cloud data to override local? Local changes will be discarded.</source>
            <translation>クラウドデータでローカルを上書きしますか？ローカルの変更は破棄されます。</translation>
        </message>
        <message>
            <source>Use local data to override the cloud? Your local changes will be uploaded.</source>
            <translation>ローカルデータでクラウドを上書きしますか？ローカルの変更がアップロードされます。</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>確認</translation>
        </message>
        <message>
            <source>Failed to resolve the conflict.</source>
            <translation>競合の解決に失敗しました。</translation>
        </message>
        <message>
            <source>The cloud has newer data. The display has been refreshed; please choose again.</source>
            <translation>クラウドに新しいデータがあります。表示を更新しました。もう一度選択してください。</translation>
        </message>
        <message>
            <source>Task</source>
            <translation>タスク</translation>
        </message>
        <message>
            <source>Date</source>
            <translation>日付</translation>
        </message>
        <message>
            <source>Start Time</source>
            <translation>開始時間</translation>
        </message>
        <message>
            <source>Completed</source>
            <translation>完了</translation>
        </message>
        <message>
            <source>Timezone</source>
            <translation>タイムゾーン</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>所要時間</translation>
        </message>
        <message>
            <source>Reminder</source>
            <translation>リマインダー</translation>
        </message>
        <message>
            <source>Tags</source>
            <translation>タグ</translation>
        </message>
        <message>
            <source>Plan</source>
            <translation>計画</translation>
        </message>
    </context>
    <context>
        <name>FieldCompareCard</name>
        <message>
            <source>Local</source>
            <translation>ローカル</translation>
        </message>
        <message>
            <source>Cloud</source>
            <translation>クラウド</translation>
        </message>
    </context>
    <context>
        <name>StartTimeField</name>
        <message>
            <source>Start Time</source>
            <translation>開始時間</translation>
        </message>
        <message>
            <source> (%1)</source>
            <translation>（%1）</translation>
        </message>
        <message>
            <source>On time</source>
            <translation>定刻</translation>
        </message>
        <message>
            <source>Approximately</source>
            <translation>おおよそ</translation>
        </message>
        <message>
            <source>Select time</source>
            <translation>時間を選択</translation>
        </message>
        <message>
            <source>Select dynamic time</source>
            <translation>動的な時間を選択</translation>
        </message>
        <message>
            <source>Specify order relation</source>
            <translation>順序関係を指定</translation>
        </message>
        <message>
            <source>Unspecified</source>
            <translation>未指定</translation>
        </message>
        <message>
            <source>Switch kind</source>
            <translation>種類を切り替え</translation>
        </message>
    </context>
    <context>
        <name>DescriptionSourceDialog</name>
        <message>
            <source>Change Description Source</source>
            <translation>説明のソースを切り替え</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>確認</translation>
        </message>
        <message>
            <source>Source</source>
            <translation>ソース</translation>
        </message>
        <message>
            <source>Internal</source>
            <translation>内部</translation>
        </message>
        <message>
            <source>Clippings</source>
            <translation>クリップ</translation>
        </message>
        <message>
            <source>Category</source>
            <translation>カテゴリ</translation>
        </message>
        <message>
            <source>Format</source>
            <translation>形式</translation>
        </message>
        <message>
            <source>Switch to Single Line</source>
            <translation>単一行に切り替え</translation>
        </message>
        <message>
            <source>Switch to Multi-line</source>
            <translation>複数行に切り替え</translation>
        </message>
    </context>
    <context>
        <name>zmk::PlanPackEditModel</name>
        <message>
            <source>Import Plan Pack</source>
            <translation>プランパックをインポート</translation>
        </message>
        <message>
            <source>Paste plan pack JSON or YAML here</source>
            <translation>ここにプランパックの JSON または YAML を貼り付け</translation>
        </message>
        <message>
            <source>Import</source>
            <translation>インポート</translation>
        </message>
    </context>
    <context>
        <name>PackTransfer</name>
        <message>
            <source>Invalid YAML/JSON</source>
            <translation>YAML/JSON が不正です</translation>
        </message>
        <message>
            <source>Import failed</source>
            <translation>インポートに失敗しました</translation>
        </message>
    </context>
    <context>
        <name>PackPlanItemEditorPage</name>
        <message>
            <source>Plan</source>
            <translation>計画</translation>
        </message>
        <message>
            <source>Delete Plan</source>
            <translation>計画を削除</translation>
        </message>
        <message>
            <source>YAML</source>
            <translation>YAML</translation>
        </message>
        <message>
            <source>Form</source>
            <translation>フォーム</translation>
        </message>
        <message>
            <source>Remove null keys</source>
            <translation>null のキーを削除</translation>
        </message>
        <message>
            <source>Fill missing keys</source>
            <translation>不足しているキーを補完</translation>
        </message>
    </context>
    <context>
        <name>PackPlanTextBody</name>
        <message>
            <source>Triggers</source>
            <translation>トリガー</translation>
        </message>
        <message>
            <source>Start Time</source>
            <translation>開始時間</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>所要時間</translation>
        </message>
        <message>
            <source>Tags</source>
            <translation>タグ</translation>
        </message>
        <message>
            <source>Color</source>
            <translation>色</translation>
        </message>
    </context>
    <context>
        <name>PackPlanPreview</name>
        <message>
            <source>Rendered with default/sample values</source>
            <translation>変数をサンプル値でレンダリング</translation>
        </message>
    </context>
    <context>
        <name>PackPlanFormBody</name>
        <message>
            <source>Template markup in: %1. Editing these fields here replaces their markup.</source>
            <translation>テンプレート記法を含むキー: %1。ここで編集すると記法が置き換えられます。</translation>
        </message>
        <message>
            <source>Triggers</source>
            <translation>トリガー</translation>
        </message>
        <message>
            <source>Add Trigger</source>
            <translation>トリガーを追加</translation>
        </message>
        <message>
            <source>Except</source>
            <translation>除外</translation>
        </message>
        <message>
            <source>Tags</source>
            <translation>タグ</translation>
        </message>
    </context>
    <context>
        <name>PackStartTimeDialog</name>
        <message>
            <source>Start Time</source>
            <translation>開始時間</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>確認</translation>
        </message>
    </context>
    <context>
        <name>PlansPage</name>
        <message>
            <source>Add Category</source>
            <translation>カテゴリを追加</translation>
        </message>
        <message>
            <source>Edit Category</source>
            <translation>カテゴリを編集</translation>
        </message>
        <message>
            <source>Multi-Select</source>
            <translation>複数選択</translation>
        </message>
        <message>
            <source>Import plan</source>
            <translation>計画をインポート</translation>
        </message>
        <message>
            <source>Export plan</source>
            <translation>計画をエクスポート</translation>
        </message>
        <message>
            <source>New Plan</source>
            <translation>新しい計画</translation>
        </message>
        <message>
            <source>Open navigation menu</source>
            <translation>ナビゲーションメニューを開く</translation>
        </message>
        <message>
            <source>Filter</source>
            <translation>フィルター</translation>
        </message>
        <message>
            <source>More</source>
            <translation>その他</translation>
        </message>
    </context>
    <context>
        <name>zmk::PlansPageModel</name>
        <message>
            <source>Error</source>
            <translation>エラー</translation>
        </message>
        <message>
            <source>My Plans</source>
            <translation>マイプラン</translation>
        </message>
        <message>
            <source>Invalid JSON format</source>
            <translation>無効な JSON 形式です</translation>
        </message>
        <message>
            <source>Import failed</source>
            <translation>インポートに失敗しました</translation>
        </message>
        <message>
            <source>Import Plan</source>
            <translation>計画をインポート</translation>
        </message>
        <message>
            <source>Paste plan JSON here</source>
            <translation>ここに計画の JSON を貼り付けてください</translation>
        </message>
        <message>
            <source>Import</source>
            <translation>インポート</translation>
        </message>
        <message>
            <source>Copied to clipboard</source>
            <translation>クリップボードにコピーしました</translation>
        </message>
    </context>
    <context>
        <name>PlanSelectionPage</name>
        <message>
            <source>Back</source>
            <translation>戻る</translation>
        </message>
        <message>
            <source>Select All</source>
            <translation>すべて選択</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>削除</translation>
        </message>
    </context>
    <context>
        <name>zmk::PlanSelectionModel</name>
        <message>
            <source>1 plan</source>
            <translation>1</translation>
        </message>
        <message>
            <source>%1 plans</source>
            <translation>%1</translation>
        </message>
        <message>
            <source>Are you sure you want to delete %1?</source>
            <translation>%1件の計画を削除してもよろしいですか？</translation>
        </message>
        <message>
            <source>Delete Plan</source>
            <translation>計画を削除</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>削除</translation>
        </message>
    </context>
    <context>
        <name>PlanCategoryEditor</name>
        <message>
            <source>Add Category</source>
            <translation>カテゴリを追加</translation>
        </message>
        <message>
            <source>Edit Category</source>
            <translation>カテゴリを編集</translation>
        </message>
        <message>
            <source>Delete Category</source>
            <translation>カテゴリを削除</translation>
        </message>
        <message>
            <source>Are you sure you want to delete &quot;%1&quot;?</source>
            <translation>「%1」を削除してもよろしいですか？</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名前</translation>
        </message>
        <message>
            <source>Description (optional)</source>
            <translation>説明（任意）</translation>
        </message>
        <message>
            <source>Sequence</source>
            <translation>並び順</translation>
        </message>
        <message>
            <source>Plan Packs</source>
            <translation>プランパック</translation>
        </message>
        <message>
            <source>Cannot be changed once set</source>
            <translation>一度設定すると変更できません</translation>
        </message>
        <message>
            <source>Variables</source>
            <translation>変数</translation>
        </message>
        <message>
            <source>Optional variables (%1)</source>
            <translation>任意の変数（%1）</translation>
        </message>
        <message>
            <source>Some required options are empty. This plan pack will not participate in task generation.</source>
            <translation>必須の項目が空です。このプランパックはタスク生成に参加しません。</translation>
        </message>
        <message>
            <source>Disabled</source>
            <translation>無効</translation>
        </message>
        <message>
            <source>Enabled</source>
            <translation>有効</translation>
        </message>
        <message>
            <source>All plans in this category will not participate in task generation</source>
            <translation>このカテゴリのすべての計画はタスク生成に参加しません</translation>
        </message>
    </context>
    <context>
        <name>PlanCatgEditState</name>
        <message>
            <source>Category name cannot be empty</source>
            <translation>カテゴリ名を入力してください</translation>
        </message>
    </context>
    <context>
        <name>RecentChangesSection</name>
        <message>
            <source>Recent Changes</source>
            <translation>最近の変更</translation>
        </message>
        <message>
            <source>Today&apos;s Initial</source>
            <translation>今日の初期値</translation>
        </message>
        <message>
            <source>Today&apos;s Change</source>
            <translation>今日の変更</translation>
        </message>
        <message>
            <source>Balance</source>
            <translation>バランス</translation>
        </message>
    </context>
    <context>
        <name>ProgressLogsPage</name>
        <message>
            <source>Back</source>
            <translation>戻る</translation>
        </message>
        <message>
            <source>Change Log</source>
            <translation>変更ログ</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>エラー</translation>
        </message>
        <message>
            <source>Net Change</source>
            <translation>変動</translation>
        </message>
        <message>
            <source>Balance</source>
            <translation>バランス</translation>
        </message>
        <message>
            <source>Total Completed</source>
            <translation>総完了量</translation>
        </message>
        <message>
            <source>Daily Completed</source>
            <translation>毎日の完了量</translation>
        </message>
        <message>
            <source>No change logs</source>
            <translation>変更ログはありません</translation>
        </message>
    </context>
    <context>
        <name>RelatedPlansCard</name>
        <message>
            <source>Related Plans</source>
            <translation>関連する計画</translation>
        </message>
        <message>
            <source>Plans</source>
            <translation>計画数</translation>
        </message>
        <message>
            <source>Total Time</source>
            <translation>合計所要時間</translation>
        </message>
    </context>
    <context>
        <name>RelatedPlansPage</name>
        <message>
            <source>Back</source>
            <translation>戻る</translation>
        </message>
        <message>
            <source>Related Plans</source>
            <translation>関連する計画</translation>
        </message>
        <message>
            <source>No related plans</source>
            <translation>関連する計画はありません</translation>
        </message>
        <message>
            <source>Planned</source>
            <translation>予定</translation>
        </message>
        <message>
            <source>Proposed</source>
            <translation>提案</translation>
        </message>
    </context>
    <context>
        <name>MoreSection</name>
        <message>
            <source>More</source>
            <translation>その他</translation>
        </message>
        <message>
            <source>View Related Things</source>
            <translation>関連項目を表示</translation>
        </message>
    </context>
    <context>
        <name>PlanTriggerHeader</name>
        <message>
            <source>Triggers</source>
            <translation>トリガー</translation>
        </message>
        <message>
            <source>Add Trigger</source>
            <translation>トリガーを追加</translation>
        </message>
        <message>
            <source>Match any</source>
            <translation>いずれかに一致</translation>
        </message>
        <message>
            <source>Match all</source>
            <translation>すべてに一致</translation>
        </message>
    </context>
    <context>
        <name>PlanCategoryField</name>
        <message>
            <source>Category</source>
            <translation>カテゴリ</translation>
        </message>
        <message>
            <source>Uncategorized</source>
            <translation>未分類</translation>
        </message>
    </context>
    <context>
        <name>PlanDetailsMore</name>
        <message>
            <source>More</source>
            <translation>その他</translation>
        </message>
    </context>
    <context>
        <name>PlanReminderWarning</name>
        <message>
            <source>This plan will not remind you because:</source>
            <translation>この計画はリマインドされません。理由：</translation>
        </message>
        <message>
            <source>Start time is not a specific time</source>
            <translation>開始時間が具体的な時刻ではありません</translation>
        </message>
    </context>
    <context>
        <name>WidgetAddTaskPage</name>
        <message>
            <source>New Task</source>
            <translation>新しいタスク</translation>
        </message>
    </context>
    <context>
        <name>SyncDashboardPage</name>
        <message>
            <source>Back</source>
            <translation>戻る</translation>
        </message>
        <message>
            <source>Sync</source>
            <translation>同期</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>データ</translation>
        </message>
        <message>
            <source>Data you delete on this device can still occupy cloud sync space. Tap to notify the server to clean up that deleted data and reduce the sync space used.</source>
            <translation>このデバイスで削除したデータは、クラウドの同期容量を占有し続けることがあります。タップするとサーバーに通知し、削除済みデータを整理して同期容量の使用量を減らします。</translation>
        </message>
        <message>
            <source>Free up sync space</source>
            <translation>同期容量を解放</translation>
        </message>
        <message>
            <source>Conflicts</source>
            <translation>競合</translation>
        </message>
        <message>
            <source>No conflicts</source>
            <translation>競合はありません</translation>
        </message>
        <message>
            <source>Tasks</source>
            <translation>タスク</translation>
        </message>
        <message>
            <source>Plans &amp; Progress</source>
            <translation>プランと進捗</translation>
        </message>
        <message>
            <source>Other</source>
            <translation>その他</translation>
        </message>
    </context>
    <context>
        <name>SyncAccountCard</name>
        <message>
            <source>Sync space used</source>
            <translation>使用中の同期容量</translation>
        </message>
        <message>
            <source>Role</source>
            <translation>ロール</translation>
        </message>
        <message>
            <source>Identity</source>
            <translation>アイデンティティ</translation>
        </message>
        <message>
            <source>Devices</source>
            <translation>デバイス</translation>
        </message>
        <message>
            <source>Enable Sync</source>
            <translation>同期を有効化</translation>
        </message>
        <message>
            <source>Decrypt Data</source>
            <translation>データを復号</translation>
        </message>
        <message>
            <source>Start sync</source>
            <translation>同期を開始</translation>
        </message>
    </context>
    <context>
        <name>SyncDashboardLink</name>
        <message>
            <source>Sync Dashboard</source>
            <translation>同期ダッシュボード</translation>
        </message>
    </context>
    <context>
        <name>EncryptionKeySection</name>
        <message>
            <source>Encryption Key</source>
            <translation>暗号化キー</translation>
        </message>
        <message>
            <source>Add Key</source>
            <translation>キーを追加</translation>
        </message>
        <message>
            <source>Delete Key</source>
            <translation>キーを削除</translation>
        </message>
        <message>
            <source>Copy Key</source>
            <translation>キーをコピー</translation>
        </message>
        <message>
            <source>Enter Key</source>
            <translation>キーを入力</translation>
        </message>
        <message>
            <source>The stored encryption key could not be read. Sync uploads nothing until you enter the key again.</source>
            <translation>保存されている暗号化キーを読み取れませんでした。キーを入力し直すまで、同期では何もアップロードされません。</translation>
        </message>
    </context>
    <context>
        <name>AddKeyDialog</name>
        <message>
            <source>Add Key</source>
            <translation>キーを追加</translation>
        </message>
        <message>
            <source>Enter a key below, or generate a new one.</source>
            <translation>下にキーを入力するか、新しいキーを生成してください。</translation>
        </message>
        <message>
            <source>Key</source>
            <translation>キー</translation>
        </message>
        <message>
            <source>Enter key</source>
            <translation>キーを入力</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Generate</source>
            <translation>生成</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>MasterKeyActions</name>
        <message>
            <source>A key is already set. Delete it before adding another one.</source>
            <translation>キーはすでに設定されています。別のキーを追加する前に削除してください。</translation>
        </message>
        <message>
            <source>Delete Key</source>
            <translation>キーを削除</translation>
        </message>
        <message>
            <source>After deletion, encrypted data cannot be decrypted. Are you sure you want to delete?</source>
            <translation>削除すると、暗号化されたデータは復号できなくなります。削除してもよろしいですか？</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>削除</translation>
        </message>
        <message>
            <source>Copied to clipboard</source>
            <translation>クリップボードにコピーしました</translation>
        </message>
    </context>
    <context>
        <name>AccountPage</name>
        <message>
            <source>Back</source>
            <translation>戻る</translation>
        </message>
        <message>
            <source>Not logged in</source>
            <translation>ログインしていません</translation>
        </message>
        <message>
            <source>Hi, %1!</source>
            <translation>こんにちは、%1 さん！</translation>
        </message>
        <message>
            <source>Tap to log in</source>
            <translation>タップしてログイン</translation>
        </message>
        <message>
            <source>Sign in with Account</source>
            <translation>アカウントでログイン</translation>
        </message>
        <message>
            <source>Email not verified</source>
            <translation>メールアドレスが未確認です</translation>
        </message>
        <message>
            <source>Please check your inbox and click the verification link. If you need a new email, visit the website to resend.</source>
            <translation>受信トレイを確認し、確認リンクをクリックしてください。メールを再送するには、ウェブサイトにアクセスしてください。</translation>
        </message>
        <message>
            <source>Logout</source>
            <translation>ログアウト</translation>
        </message>
        <message>
            <source>Delete Account</source>
            <translation>アカウントを削除</translation>
        </message>
    </context>
    <context>
        <name>SyncEngine</name>
        <message>
            <source>The stored encryption key could not be read. Nothing is uploaded until you enter the key again.</source>
            <translation>保存されている暗号化キーを読み取れませんでした。キーを入力し直すまで、何もアップロードされません。</translation>
        </message>
    </context>
</TS>
