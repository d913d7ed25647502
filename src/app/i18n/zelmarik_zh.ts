<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
    <context>
        <name>AppRoot</name>
        <message>
            <source>Press back again to exit</source>
            <translation>再按一次返回键退出</translation>
        </message>
    </context>
    <context>
        <name>AppToolBar</name>
        <message>
            <source>Open navigation menu</source>
            <translation>打开导航菜单</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>返回</translation>
        </message>
    </context>
    <context>
        <name>DrawerModel</name>
        <message>
            <source>My Day</source>
            <translation>我的一天</translation>
        </message>
        <message>
            <source>My Task</source>
            <translation>我的任务</translation>
        </message>
        <message>
            <source>Progress Tracking</source>
            <translation>进度追踪</translation>
        </message>
        <message>
            <source>My Plans</source>
            <translation>我的计划</translation>
        </message>
        <message>
            <source>Clippings</source>
            <translation>摘录</translation>
        </message>
        <message>
            <source>Search</source>
            <translation>搜索</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>设置</translation>
        </message>
    </context>
    <context>
        <name>HomePage</name>
        <message>
            <source>More</source>
            <translation>更多</translation>
        </message>
        <message>
            <source>Logs</source>
            <translation>日志</translation>
        </message>
    </context>
    <context>
        <name>LogViewerPage</name>
        <message>
            <source>Logs</source>
            <translation>日志</translation>
        </message>
        <message>
            <source>Refresh</source>
            <translation>刷新</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>清除</translation>
        </message>
        <message>
            <source>Filter by key or text</source>
            <translation>按标签或文本筛选</translation>
        </message>
        <message>
            <source>No log records</source>
            <translation>暂无日志</translation>
        </message>
    </context>
    <context>
        <name>Main</name>
        <message>
            <source>Zelmarik cannot start</source>
            <translation>泽马里无法启动</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>关闭</translation>
        </message>
    </context>
    <context>
        <name>NavigationDrawer</name>
        <message>
            <source>Welcome back</source>
            <translation>欢迎回来</translation>
        </message>
    </context>
</TS>
