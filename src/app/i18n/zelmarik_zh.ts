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
        <name>BottomSheet</name>
        <message>
            <source>Confirm</source>
            <translation>确认</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
    </context>
    <context>
        <name>ConfirmDialog</name>
        <message>
            <source>Confirm</source>
            <translation>确认</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
    </context>
    <context>
        <name>DatePicker</name>
        <message>
            <source>Select Date</source>
            <translation>选择日期</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
    </context>
    <context>
        <name>DateRangeDialog</name>
        <message>
            <source>Select Date Range</source>
            <translation>选择日期范围</translation>
        </message>
        <message>
            <source>This Week</source>
            <translation>本周</translation>
        </message>
        <message>
            <source>Last 7 Days</source>
            <translation>最近7天</translation>
        </message>
        <message>
            <source>This Month</source>
            <translation>本月</translation>
        </message>
        <message>
            <source>Last 30 Days</source>
            <translation>最近30天</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>确认</translation>
        </message>
    </context>
    <context>
        <name>DetailsSection</name>
        <message>
            <source>More</source>
            <translation>更多</translation>
        </message>
        <message>
            <source>Enable Sync</source>
            <translation>启用同步</translation>
        </message>
        <message>
            <source>Last Modified By</source>
            <translation>最后修改者</translation>
        </message>
        <message>
            <source>Local</source>
            <translation>本地</translation>
        </message>
        <message>
            <source>Version</source>
            <translation>版本</translation>
        </message>
        <message>
            <source>Sync Status</source>
            <translation>同步状态</translation>
        </message>
        <message>
            <source>Active</source>
            <translation>启用</translation>
        </message>
        <message>
            <source>Update At</source>
            <translation>更新时间</translation>
        </message>
        <message>
            <source>Create At</source>
            <translation>创建时间</translation>
        </message>
        <message>
            <source>Plan Pack</source>
            <translation>计划包</translation>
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
        <name>DurationPickerSheet</name>
        <message>
            <source>h</source>
            <comment>hours unit of the duration wheel</comment>
            <translation>小时</translation>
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
        <name>LimitedDurationSheet</name>
        <message>
            <source>Cannot exceed %1</source>
            <translation>不能大于 %1</translation>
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
    <context>
        <name>SelectDialog</name>
        <message>
            <source>None</source>
            <translation>无</translation>
        </message>
        <message>
            <source>Select %1</source>
            <translation>选择%1</translation>
        </message>
        <message>
            <source>Search</source>
            <translation>搜索</translation>
        </message>
        <message>
            <source>No items available</source>
            <translation>没有可选项</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
    </context>
    <context>
        <name>StartTimeDialog</name>
        <message>
            <source>Start Time</source>
            <translation>开始时间</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>确认</translation>
        </message>
    </context>
    <context>
        <name>TimePickerDialog</name>
        <message>
            <source>Select time</source>
            <translation>选择时间</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>确认</translation>
        </message>
    </context>
    <context>
        <name>TimeWordPickerPanel</name>
        <message>
            <source>Cannot exceed 24h</source>
            <translation>不能超过24小时</translation>
        </message>
        <message>
            <source>Time word</source>
            <translation>时间词</translation>
        </message>
        <message>
            <source>Hour</source>
            <translation>小时</translation>
        </message>
        <message>
            <source>Minute</source>
            <translation>分钟</translation>
        </message>
    </context>
</TS>
