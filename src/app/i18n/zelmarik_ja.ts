<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
    <context>
        <name>AppRoot</name>
        <message>
            <source>Press back again to exit</source>
            <translation>もう一度戻るを押すと終了します</translation>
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
        <name>DrawerModel</name>
        <message>
            <source>My Day</source>
            <translation>マイデイ</translation>
        </message>
        <message>
            <source>My Task</source>
            <translation>マイタスク</translation>
        </message>
        <message>
            <source>Progress Tracking</source>
            <translation>進捗トラッキング</translation>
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
        <name>NavigationDrawer</name>
        <message>
            <source>Welcome back</source>
            <translation>おかえりなさい</translation>
        </message>
    </context>
</TS>
