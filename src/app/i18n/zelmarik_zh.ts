<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
    <context>
        <name>AboutLinkRow</name>
        <message>
            <source>Copy</source>
            <translation>复制</translation>
        </message>
    </context>
    <context>
        <name>AboutSection</name>
        <message>
            <source>About</source>
            <translation>关于</translation>
        </message>
        <message>
            <source>Open Source Licenses</source>
            <translation>开源许可</translation>
        </message>
        <message>
            <source>View Introduction</source>
            <translation>查看介绍</translation>
        </message>
    </context>
    <context>
        <name>ActiveFilterBar</name>
        <message>
            <source>Tasks of Plan </source>
            <translation>计划的任务 </translation>
        </message>
        <message>
            <source>Progress Account</source>
            <translation>进度账户</translation>
        </message>
        <message>
            <source>Filter result for </source>
            <translation>筛选结果：</translation>
        </message>
        <message>
            <source>Show Deleted</source>
            <translation>显示已删除</translation>
        </message>
        <message>
            <source>Show Children</source>
            <translation>显示子项</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>清除</translation>
        </message>
    </context>
    <context>
        <name>AddSheetHeader</name>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Add</source>
            <translation>添加</translation>
        </message>
    </context>
    <context>
        <name>AppRoot</name>
        <message>
            <source>Press back again to exit</source>
            <translation>再按一次返回键退出</translation>
        </message>
        <message>
            <source>Notifications are not available</source>
            <translation>通知不可用</translation>
        </message>
        <message>
            <source>The database file is damaged</source>
            <translation>数据库文件已损坏</translation>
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
        <name>AppearanceSection</name>
        <message>
            <source>Appearance</source>
            <translation>外观</translation>
        </message>
        <message>
            <source>Theme Mode</source>
            <translation>主题模式</translation>
        </message>
        <message>
            <source>Light</source>
            <translation>浅色</translation>
        </message>
        <message>
            <source>Dark</source>
            <translation>深色</translation>
        </message>
        <message>
            <source>System</source>
            <translation>跟随系统</translation>
        </message>
        <message>
            <source>Theme Color</source>
            <translation>主题颜色</translation>
        </message>
        <message>
            <source>Theme color %1</source>
            <translation>主题颜色 %1</translation>
        </message>
        <message>
            <source>Timeline Position</source>
            <translation>时间线位置</translation>
        </message>
        <message>
            <source>Left</source>
            <translation>左侧</translation>
        </message>
        <message>
            <source>Right</source>
            <translation>右侧</translation>
        </message>
        <message>
            <source>None</source>
            <translation>无</translation>
        </message>
        <message>
            <source>Show free time on timeline</source>
            <translation>在时间线上显示空闲时间</translation>
        </message>
        <message>
            <source>Min free time (min)</source>
            <translation>最短空闲时间（分钟）</translation>
        </message>
    </context>
    <context>
        <name>BackgroundImageTile</name>
        <message>
            <source>Dark Mode Background</source>
            <translation>深色模式背景</translation>
        </message>
        <message>
            <source>Background Image</source>
            <translation>背景图片</translation>
        </message>
        <message>
            <source>Used in dark mode, falls back to default if not set</source>
            <translation>用于深色模式，未设置时使用默认背景</translation>
        </message>
        <message>
            <source>Gallery</source>
            <translation>图库</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>清除</translation>
        </message>
        <message>
            <source>Pictures</source>
            <translation>图片</translation>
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
        <name>CategoryGroupHeader</name>
        <message>
            <source>Uncategorized</source>
            <translation>未分类</translation>
        </message>
    </context>
    <context>
        <name>ChipAddDialog</name>
        <message>
            <source>Add</source>
            <translation>添加</translation>
        </message>
        <message>
            <source>Search</source>
            <translation>搜索</translation>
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
        <name>ChipChoiceDialog</name>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>删除</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>复制</translation>
        </message>
    </context>
    <context>
        <name>ChipListField</name>
        <message>
            <source>Add Tag</source>
            <translation>添加标签</translation>
        </message>
    </context>
    <context>
        <name>ClippingCategoryPage</name>
        <message>
            <source>Uncategorized</source>
            <translation>未分类</translation>
        </message>
        <message>
            <source>Clippings</source>
            <translation>摘录</translation>
        </message>
        <message>
            <source>Edit Category</source>
            <translation>编辑分类</translation>
        </message>
        <message>
            <source>Export to Clipboard</source>
            <translation>导出到剪切板</translation>
        </message>
        <message>
            <source>Fetch title</source>
            <translation>获取标题</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>清除</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>返回</translation>
        </message>
        <message>
            <source>More</source>
            <translation>更多</translation>
        </message>
        <message>
            <source>No clippings here yet.</source>
            <translation>该分类下还没有摘录。</translation>
        </message>
        <message>
            <source>New Clipping</source>
            <translation>新增摘录</translation>
        </message>
    </context>
    <context>
        <name>ClippingCatgAddSheet</name>
        <message>
            <source>Add Category</source>
            <translation>添加分类</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名称</translation>
        </message>
        <message>
            <source>Deduplicate</source>
            <translation>去重</translation>
        </message>
        <message>
            <source>Fetch title</source>
            <translation>获取标题</translation>
        </message>
    </context>
    <context>
        <name>ClippingCatgChoices</name>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
    </context>
    <context>
        <name>ClippingCatgEditPage</name>
        <message>
            <source>Copy Category</source>
            <translation>复制分类</translation>
        </message>
        <message>
            <source>Edit Category</source>
            <translation>编辑分类</translation>
        </message>
        <message>
            <source>Delete Category</source>
            <translation>删除分类</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名称</translation>
        </message>
        <message>
            <source>Seq</source>
            <translation>次序</translation>
        </message>
        <message>
            <source>Auto category rules</source>
            <translation>自动分类规则</translation>
        </message>
        <message>
            <source>One trigger word per line. New clippings whose content contains any of these are filed into this category automatically.</source>
            <translation>每行一个触发词；新摘录内容包含任意一个即自动归入本分类。</translation>
        </message>
        <message>
            <source>Deduplicate</source>
            <translation>去重</translation>
        </message>
        <message>
            <source>Reject new clippings whose content already exists.</source>
            <translation>内容相同的摘录不再重复添加。</translation>
        </message>
        <message>
            <source>Fetch title</source>
            <translation>获取标题</translation>
        </message>
        <message>
            <source>Fetch the web page title for clippings that contain a link.</source>
            <translation>为包含网址的摘录自动获取网页标题。</translation>
        </message>
    </context>
    <context>
        <name>ClippingCatgEditorPage</name>
        <message>
            <source>Back</source>
            <translation>返回</translation>
        </message>
        <message>
            <source>Edit Category</source>
            <translation>编辑分类</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
    </context>
    <context>
        <name>ClippingDrafts</name>
        <message>
            <source>Clipping content cannot be empty</source>
            <translation>摘录内容不能为空</translation>
        </message>
        <message>
            <source>At most %1</source>
            <translation>最多 %1</translation>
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
            <translation>编辑摘录</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>删除</translation>
        </message>
        <message>
            <source>Content</source>
            <translation>内容</translation>
        </message>
        <message>
            <source>Open link</source>
            <translation>打开网址</translation>
        </message>
        <message>
            <source>Category</source>
            <translation>分类</translation>
        </message>
        <message>
            <source>Uncategorized</source>
            <translation>未分类</translation>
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
            <translation>永久删除</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>恢复</translation>
        </message>
    </context>
    <context>
        <name>ClippingImport</name>
        <message>
            <source>Nothing to import.</source>
            <translation>没有可导入的内容。</translation>
        </message>
    </context>
    <context>
        <name>ClippingPageActions</name>
        <message>
            <source>Added %1 clippings</source>
            <translation>已添加 %1 条摘录</translation>
        </message>
        <message>
            <source>Batch import</source>
            <translation>批量导入</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>清除</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>确认</translation>
        </message>
        <message>
            <source>Copied to clipboard</source>
            <translation>已复制到剪贴板</translation>
        </message>
        <message>
            <source>Import</source>
            <translation>导入</translation>
        </message>
        <message>
            <source>Move all clippings in &quot;%1&quot; to deleted? You can still restore them.</source>
            <translation>将分类“%1”下的所有摘录移入已删除？之后仍可恢复或彻底删除。</translation>
        </message>
        <message>
            <source>One clipping per line</source>
            <translation>每行一条摘录</translation>
        </message>
        <message>
            <source>Uncategorized</source>
            <translation>未分类</translation>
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
            <translation>永久删除</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>恢复</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>删除</translation>
        </message>
    </context>
    <context>
        <name>ClippingsPage</name>
        <message>
            <source>Open navigation menu</source>
            <translation>打开导航菜单</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>返回</translation>
        </message>
        <message>
            <source>Clippings</source>
            <translation>摘录</translation>
        </message>
        <message>
            <source>Add Category</source>
            <translation>添加分类</translation>
        </message>
        <message>
            <source>Uncategorized</source>
            <translation>未分类</translation>
        </message>
        <message>
            <source>No clippings yet. Create a category first, or add a clipping directly.</source>
            <translation>还没有摘录。可以先新建分类，或直接新增摘录。</translation>
        </message>
        <message>
            <source>New Clipping</source>
            <translation>新增摘录</translation>
        </message>
    </context>
    <context>
        <name>CloudSpaceCleanup</name>
        <message>
            <source>Not connected to sync server</source>
            <translation>未连接同步服务器</translation>
        </message>
        <message>
            <source>No deleted data on this device to clean up.</source>
            <translation>本机没有已删除的数据需要清理</translation>
        </message>
        <message>
            <source>Cloud sync space cleanup requested</source>
            <translation>已通知云同步清理空间</translation>
        </message>
        <message>
            <source>Request failed. Check your network and try again.</source>
            <translation>通知失败，请检查网络后重试</translation>
        </message>
    </context>
    <context>
        <name>ColorPickerDialog</name>
        <message>
            <source>Select color</source>
            <translation>选择颜色</translation>
        </message>
        <message>
            <source>No color</source>
            <translation>无颜色</translation>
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
            <translation>标签</translation>
        </message>
        <message>
            <source>Search</source>
            <translation>搜索</translation>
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
        <name>CountdownPanel</name>
        <message>
            <source>Resume</source>
            <translation>恢复</translation>
        </message>
        <message>
            <source>Continue</source>
            <translation>继续</translation>
        </message>
        <message>
            <source>Pause</source>
            <translation>暂停</translation>
        </message>
        <message>
            <source>Rings at %1</source>
            <translation>在 %1 响铃</translation>
        </message>
        <message>
            <source>Will count down from %1</source>
            <translation>将从 %1 开始倒计时</translation>
        </message>
        <message>
            <source>Will start counting up from %1</source>
            <translation>将从 %1 开始正计时</translation>
        </message>
        <message>
            <source>Will start counting up</source>
            <translation>将开始正计时</translation>
        </message>
        <message>
            <source>Switch to count down</source>
            <translation>切换倒计时</translation>
        </message>
        <message>
            <source>Switch to count up</source>
            <translation>切换正计时</translation>
        </message>
        <message>
            <source>Start Now</source>
            <translation>立即开始</translation>
        </message>
        <message>
            <source>Adjust</source>
            <translation>调整</translation>
        </message>
        <message>
            <source>Stop</source>
            <translation>结束</translation>
        </message>
        <message>
            <source>Complete</source>
            <translation>完成</translation>
        </message>
        <message>
            <source>Modify Duration</source>
            <translation>修改时长</translation>
        </message>
        <message>
            <source>Continue after countdown</source>
            <translation>倒计时结束后继续</translation>
        </message>
    </context>
    <context>
        <name>DataManagementSection</name>
        <message>
            <source>Data Management</source>
            <translation>数据管理</translation>
        </message>
        <message>
            <source>Auto-delete logs older than (days)</source>
            <translation>自动删除早于以下天数的日志</translation>
        </message>
        <message>
            <source>0 means never delete</source>
            <translation>0 表示永不删除</translation>
        </message>
        <message>
            <source>Auto-delete trashed tasks older than (days)</source>
            <translation>自动删除早于以下天数的已删除任务</translation>
        </message>
        <message>
            <source>Full Export</source>
            <translation>完整导出</translation>
        </message>
        <message>
            <source>Full Import</source>
            <translation>完整导入</translation>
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
        <name>DateTile</name>
        <message>
            <source>Date</source>
            <translation>日期</translation>
        </message>
        <message>
            <source>Select Date</source>
            <translation>选择日期</translation>
        </message>
    </context>
    <context>
        <name>DayPositionRow</name>
        <message>
            <source>immediately</source>
            <translation>立即</translation>
        </message>
        <message>
            <source>after</source>
            <translation>之后</translation>
        </message>
        <message>
            <source>before</source>
            <translation>之前</translation>
        </message>
        <message>
            <source>Date</source>
            <translation>日期</translation>
        </message>
        <message>
            <source>on</source>
            <translation>正数</translation>
        </message>
        <message>
            <source>last</source>
            <translation>倒数</translation>
        </message>
        <message>
            <source>day</source>
            <translation>天</translation>
        </message>
    </context>
    <context>
        <name>DayTaskList</name>
        <message>
            <source>No tasks generated</source>
            <translation>未生成任务</translation>
        </message>
        <message>
            <source>Generate today&apos;s tasks from plans</source>
            <translation>从计划生成今天的任务</translation>
        </message>
        <message>
            <source>View planned tasks for this day</source>
            <translation>查看当天的计划任务</translation>
        </message>
        <message>
            <source>Next Day</source>
            <translation>次日</translation>
        </message>
        <message>
            <source>Waiting for the inference server to make today&apos;s plan tasks…</source>
            <translation>正在等待推理服务器生成今天的计划任务…</translation>
        </message>
        <message>
            <source>Stop waiting</source>
            <translation>停止等待</translation>
        </message>
    </context>
    <context>
        <name>DescriptionSection</name>
        <message>
            <source>Description</source>
            <translation>描述</translation>
        </message>
        <message>
            <source>Edit</source>
            <translation>编辑</translation>
        </message>
        <message>
            <source>Format</source>
            <translation>格式</translation>
        </message>
        <message>
            <source>e.g. prefix text {{ content }}</source>
            <translation>如：前缀文本 {{ content }}</translation>
        </message>
        <message>
            <source>Collapse</source>
            <translation>收起</translation>
        </message>
        <message>
            <source>Expand</source>
            <translation>展开</translation>
        </message>
        <message>
            <source>Enter description</source>
            <translation>输入描述</translation>
        </message>
        <message>
            <source>Current</source>
            <translation>当前项</translation>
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
        <message>
            <source>Plan Packs</source>
            <translation>计划包</translation>
        </message>
    </context>
    <context>
        <name>DurationFieldsSheet</name>
        <message>
            <source>Adjust Total Completed</source>
            <translation>调整总完成量</translation>
        </message>
        <message>
            <source>Hour</source>
            <translation>小时</translation>
        </message>
        <message>
            <source>Minute</source>
            <translation>分钟</translation>
        </message>
        <message>
            <source>Second</source>
            <translation>秒</translation>
        </message>
        <message>
            <source>This duration is too long</source>
            <translation>时长过长</translation>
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
        <name>DurationTile</name>
        <message>
            <source>Duration</source>
            <translation>时长</translation>
        </message>
    </context>
    <context>
        <name>EntityEditorFrame</name>
        <message>
            <source>Copy</source>
            <translation>复制</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>返回</translation>
        </message>
        <message>
            <source>Resolve Conflict</source>
            <translation>解决冲突</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Save</source>
            <translation>保存</translation>
        </message>
        <message>
            <source>More</source>
            <translation>更多</translation>
        </message>
        <message>
            <source>Del Forever</source>
            <translation>永久删除</translation>
        </message>
        <message>
            <source>Has been deleted.</source>
            <translation>已被删除。</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>恢复</translation>
        </message>
    </context>
    <context>
        <name>ExportDelivery</name>
        <message>
            <source>Copied to clipboard</source>
            <translation>已复制到剪贴板</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
        <message>
            <source>Export saved to file</source>
            <translation>导出已保存到文件</translation>
        </message>
        <message>
            <source>File: %1</source>
            <translation>文件：%1</translation>
        </message>
    </context>
    <context>
        <name>FileChooserDialog</name>
        <message>
            <source>Back</source>
            <translation>返回</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>打开文件</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>打开</translation>
        </message>
        <message>
            <source>Up</source>
            <translation>上一级</translation>
        </message>
        <message>
            <source>Home folder</source>
            <translation>主文件夹</translation>
        </message>
        <message>
            <source>Shows %1</source>
            <translation>显示 %1</translation>
        </message>
        <message>
            <source>No folders or matching files here</source>
            <translation>这里没有文件夹或匹配的文件</translation>
        </message>
    </context>
    <context>
        <name>FilterPanel</name>
        <message>
            <source>Keyword...</source>
            <translation>关键词...</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>清除</translation>
        </message>
        <message>
            <source>Show Deleted</source>
            <translation>显示已删除</translation>
        </message>
        <message>
            <source>Show Children</source>
            <translation>显示子项</translation>
        </message>
        <message>
            <source>Show Hidden</source>
            <translation>显示隐藏</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>确认</translation>
        </message>
    </context>
    <context>
        <name>FloatAmountSheet</name>
        <message>
            <source>Custom Float</source>
            <translation>自定义浮点数</translation>
        </message>
        <message>
            <source>Adjust Total Completed</source>
            <translation>调整总完成量</translation>
        </message>
    </context>
    <context>
        <name>FromDayField</name>
        <message>
            <source>From Day</source>
            <translation>起始日期</translation>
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
            <translation>导入失败</translation>
        </message>
        <message>
            <source>Invalid JSON format</source>
            <translation>JSON 格式无效</translation>
        </message>
        <message>
            <source>1 task</source>
            <translation>1 个任务</translation>
        </message>
        <message>
            <source>%1 tasks</source>
            <translation>%1 个任务</translation>
        </message>
        <message>
            <source>1 plan</source>
            <translation>1 个计划</translation>
        </message>
        <message>
            <source>%1 plans</source>
            <translation>%1 个计划</translation>
        </message>
        <message>
            <source>1 plan category</source>
            <translation>1 个计划分类</translation>
        </message>
        <message>
            <source>%1 plan categories</source>
            <translation>%1 个计划分类</translation>
        </message>
        <message>
            <source>1 plan pack</source>
            <translation>1 个计划包</translation>
        </message>
        <message>
            <source>%1 plan packs</source>
            <translation>%1 个计划包</translation>
        </message>
        <message>
            <source>1 progress account</source>
            <translation>1 个进度账户</translation>
        </message>
        <message>
            <source>%1 progress accounts</source>
            <translation>%1 个进度账户</translation>
        </message>
        <message>
            <source>1 progress change</source>
            <translation>1 条进度变更</translation>
        </message>
        <message>
            <source>%1 progress changes</source>
            <translation>%1 条进度变更</translation>
        </message>
        <message>
            <source>1 clipping</source>
            <translation>1 条摘录</translation>
        </message>
        <message>
            <source>%1 clippings</source>
            <translation>%1 条摘录</translation>
        </message>
        <message>
            <source>1 clipping category</source>
            <translation>1 个摘录分类</translation>
        </message>
        <message>
            <source>%1 clipping categories</source>
            <translation>%1 个摘录分类</translation>
        </message>
        <message>
            <source>Nothing was imported</source>
            <translation>没有导入任何内容</translation>
        </message>
        <message>
            <source>Imported %1</source>
            <translation>已导入：%1</translation>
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
            <translation>更多</translation>
        </message>
        <message>
            <source>Logs</source>
            <translation>日志</translation>
        </message>
    </context>
    <context>
        <name>ImageCreditRow</name>
        <message>
            <source>Copy</source>
            <translation>复制</translation>
        </message>
    </context>
    <context>
        <name>ImageUrlField</name>
        <message>
            <source>Image URL</source>
            <translation>图片链接</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>确认</translation>
        </message>
    </context>
    <context>
        <name>ImportMultiplePage</name>
        <message>
            <source>Back</source>
            <translation>返回</translation>
        </message>
        <message>
            <source>From File</source>
            <translation>从文件</translation>
        </message>
    </context>
    <context>
        <name>IntAmountSheet</name>
        <message>
            <source>Adjust Total Completed</source>
            <translation>调整总完成量</translation>
        </message>
        <message>
            <source>This number is too large</source>
            <translation>数字过大</translation>
        </message>
    </context>
    <context>
        <name>IntroScreen</name>
        <message>
            <source>Plans Generate Tasks</source>
            <translation>计划生成任务</translation>
        </message>
        <message>
            <source>Check in to complete, never miss a thing</source>
            <translation>打卡完成，不错过任何事</translation>
        </message>
        <message>
            <source>Task — a one-time to-do item</source>
            <translation>任务 — 一次性的待办事项</translation>
        </message>
        <message>
            <source>Plan — a rule system that continuously generates tasks</source>
            <translation>计划 — 持续生成任务的规则系统</translation>
        </message>
        <message>
            <source>Timeline turns red — spot today&apos;s task conflicts at a glance</source>
            <translation>时间线变红 — 一眼看出今天的任务冲突</translation>
        </message>
        <message>
            <source>Overlap: multiple tasks at the same time</source>
            <translation>重叠：多个任务在同一时间</translation>
        </message>
        <message>
            <source>Crossing: a later task starts before an earlier one</source>
            <translation>交叉：较晚的任务在较早的任务之前开始</translation>
        </message>
        <message>
            <source>Flexible &amp; Powerful Plans</source>
            <translation>灵活而强大的计划</translation>
        </message>
        <message>
            <source>Whether simple habits or complex long-term arrangements, set once and run automatically.</source>
            <translation>无论是简单的习惯还是复杂的长期安排，设置一次即可自动运行。</translation>
        </message>
        <message>
            <source>Basic Rules</source>
            <translation>基本规则</translation>
        </message>
        <message>
            <source>Every day / every N days</source>
            <translation>每天 / 每 N 天</translation>
        </message>
        <message>
            <source>Specific days of the week (e.g., Mon, Fri)</source>
            <translation>每周的特定几天（如周一、周五）</translation>
        </message>
        <message>
            <source>Fixed dates monthly / yearly</source>
            <translation>每月 / 每年的固定日期</translation>
        </message>
        <message>
            <source>Advanced Rules</source>
            <translation>高级规则</translation>
        </message>
        <message>
            <source>Last Saturday of every month</source>
            <translation>每月最后一个周六</translation>
        </message>
        <message>
            <source>Second Monday of every two months</source>
            <translation>每两个月的第二个周一</translation>
        </message>
        <message>
            <source>The Nth-to-last day of the year</source>
            <translation>一年中的倒数第 N 天</translation>
        </message>
        <message>
            <source>Exclude specific dates</source>
            <translation>排除特定日期</translation>
        </message>
        <message>
            <source>Further Automation</source>
            <translation>更多自动化</translation>
        </message>
        <message>
            <source>Link with other plans (e.g., trigger 3 days before another plan)</source>
            <translation>与其他计划联动（如在另一计划前 3 天触发）</translation>
        </message>
        <message>
            <source>Combine multiple cycles (match any / match all)</source>
            <translation>组合多个周期（满足任一 / 全部满足）</translation>
        </message>
        <message>
            <source>Auto-delay (e.g., postpone to next workday)</source>
            <translation>自动顺延（如推迟到下一个工作日）</translation>
        </message>
        <message>
            <source>Auto enable / disable / delete</source>
            <translation>自动启用 / 停用 / 删除</translation>
        </message>
        <message>
            <source>Ideal for study, fitness, bills, release workflows, long-term projects, and more.</source>
            <translation>适用于学习、健身、账单、发布流程、长期项目等。</translation>
        </message>
        <message>
            <source>Cumulative Progress</source>
            <translation>累计进度</translation>
        </message>
        <message>
            <source>Focus on long-term accumulation, not the pressure of daily &quot;must complete&quot;.</source>
            <translation>关注长期积累，而不是每天“必须完成”的压力。</translation>
        </message>
        <message>
            <source>Goal: Read 30 minutes daily</source>
            <translation>目标：每天阅读 30 分钟</translation>
        </message>
        <message>
            <source>Today: Completed 20 minutes</source>
            <translation>今天：完成 20 分钟</translation>
        </message>
        <message>
            <source>No failure — progress accumulates automatically</source>
            <translation>没有失败 — 进度自动累计</translation>
        </message>
        <message>
            <source>Catch up later and stay on track overall.</source>
            <translation>之后补上，整体保持正轨。</translation>
        </message>
        <message>
            <source>Track by time spent or count.</source>
            <translation>按用时或次数记录。</translation>
        </message>
        <message>
            <source>Multi-Device Sync</source>
            <translation>多设备同步</translation>
        </message>
        <message>
            <source>Privacy first. Local first.</source>
            <translation>隐私优先。本地优先。</translation>
        </message>
        <message>
            <source>End-to-end encryption available: with a key set, the server cannot read your data.</source>
            <translation>可使用端到端加密：设置密钥后，服务器无法读取你的数据。</translation>
        </message>
        <message>
            <source>Work offline anytime. Changes sync automatically across your devices when you&apos;re back online.</source>
            <translation>随时离线使用。重新联网后，更改会在你的设备间自动同步。</translation>
        </message>
        <message>
            <source>Import Sample Data?</source>
            <translation>导入示例数据？</translation>
        </message>
        <message>
            <source>Import a set of built-in plans and progress examples to quickly experience the core features of Zelmarik.</source>
            <translation>导入一组内置的计划和进度示例，快速体验 Zelmarik 的核心功能。</translation>
        </message>
        <message>
            <source>Examples include:</source>
            <translation>示例包括：</translation>
        </message>
        <message>
            <source>Recurring plans</source>
            <translation>周期计划</translation>
        </message>
        <message>
            <source>Parent-child tasks</source>
            <translation>父子任务</translation>
        </message>
        <message>
            <source>Progress tracking</source>
            <translation>进度追踪</translation>
        </message>
        <message>
            <source>You can modify or delete these at any time.</source>
            <translation>你可以随时修改或删除它们。</translation>
        </message>
        <message>
            <source>Import Samples</source>
            <translation>导入示例</translation>
        </message>
        <message>
            <source>Start Blank</source>
            <translation>从空白开始</translation>
        </message>
        <message>
            <source>Skip</source>
            <translation>跳过</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>上一步</translation>
        </message>
        <message>
            <source>Page </source>
            <translation>第 </translation>
        </message>
        <message>
            <source> of </source>
            <translation> 页，共 </translation>
        </message>
        <message>
            <source>Next</source>
            <translation>下一步</translation>
        </message>
    </context>
    <context>
        <name>JournalActions</name>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
        <message>
            <source>No tasks to export</source>
            <translation>没有可导出的任务</translation>
        </message>
        <message>
            <source>Tasks copied to clipboard</source>
            <translation>任务已复制到剪贴板</translation>
        </message>
    </context>
    <context>
        <name>JournalPage</name>
        <message>
            <source>Back</source>
            <translation>返回</translation>
        </message>
        <message>
            <source>Journal</source>
            <translation>流水账</translation>
        </message>
        <message>
            <source>Export Journal</source>
            <translation>导出流水账</translation>
        </message>
        <message>
            <source>Select Date</source>
            <translation>选择日期</translation>
        </message>
        <message>
            <source>Today</source>
            <translation>今天</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
    </context>
    <context>
        <name>JournalRow</name>
        <message>
            <source>Reached the beginning</source>
            <translation>到头了</translation>
        </message>
        <message>
            <source>Reached the end</source>
            <translation>到底了</translation>
        </message>
        <message>
            <source>No tasks</source>
            <translation>无任务</translation>
        </message>
        <message>
            <source>No tasks for today</source>
            <translation>今天没有任务</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
        <message>
            <source>Go to this day</source>
            <translation>进入这一天</translation>
        </message>
    </context>
    <context>
        <name>LanguageChipSelector</name>
        <message>
            <source>Show fewer languages</source>
            <translation>显示较少语言</translation>
        </message>
        <message>
            <source>Show all languages</source>
            <translation>显示所有语言</translation>
        </message>
    </context>
    <context>
        <name>LanguageNames</name>
        <message>
            <source>Follow System</source>
            <translation>跟随系统</translation>
        </message>
    </context>
    <context>
        <name>LanguageRegionSection</name>
        <message>
            <source>Language &amp; Region</source>
            <translation>语言与地区</translation>
        </message>
        <message>
            <source>Language</source>
            <translation>语言</translation>
        </message>
        <message>
            <source>Timezone</source>
            <translation>时区</translation>
        </message>
        <message>
            <source>None</source>
            <translation>无</translation>
        </message>
        <message>
            <source>Latitude</source>
            <translation>纬度</translation>
        </message>
        <message>
            <source>Longitude</source>
            <translation>经度</translation>
        </message>
        <message>
            <source>Day Start Time</source>
            <translation>一天开始时间</translation>
        </message>
    </context>
    <context>
        <name>LicensesPage</name>
        <message>
            <source>Back</source>
            <translation>返回</translation>
        </message>
        <message>
            <source>Open Source Licenses</source>
            <translation>开源许可</translation>
        </message>
        <message>
            <source>Image Sources</source>
            <translation>图片来源</translation>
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
        <name>LocalInferServer</name>
        <message>
            <source>The inference server could not be started: %1 was not found. Install Zelmarik again to bring it back.</source>
            <translation>无法启动推理服务器：找不到 %1。请重新安装 Zelmarik 以恢复它。</translation>
        </message>
        <message>
            <source>The inference server could not be started: another program is using %1. Close that program and try again.</source>
            <translation>无法启动推理服务器：另一个程序正在使用 %1。请关闭该程序后重试。</translation>
        </message>
        <message>
            <source>The inference server was started but did not answer within %1 seconds. Try again; its log is in %2.</source>
            <translation>推理服务器已启动，但在 %1 秒内没有响应。请重试；其日志位于 %2。</translation>
        </message>
        <message>
            <source>The inference server stopped as soon as it started (exit status %1). Its log is in %2.</source>
            <translation>推理服务器启动后立即停止了（退出状态 %1）。其日志位于 %2。</translation>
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
        <name>MasterKeyField</name>
        <message>
            <source>Enter a key or tap Generate</source>
            <translation>请输入密钥或点击生成</translation>
        </message>
        <message>
            <source>Invalid key format</source>
            <translation>密钥格式无效</translation>
        </message>
        <message>
            <source>Key must be 32 bytes</source>
            <translation>密钥必须为 32 字节</translation>
        </message>
    </context>
    <context>
        <name>MyTaskPage</name>
        <message>
            <source>Select Date</source>
            <translation>选择日期</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>New Task</source>
            <translation>新任务</translation>
        </message>
        <message>
            <source>Import Tasks</source>
            <translation>导入任务</translation>
        </message>
        <message>
            <source>Import</source>
            <translation>导入</translation>
        </message>
        <message>
            <source>Open navigation menu</source>
            <translation>打开导航菜单</translation>
        </message>
        <message>
            <source>Unscheduled Tasks</source>
            <translation>未指定日期任务</translation>
        </message>
        <message>
            <source>Filter</source>
            <translation>筛选</translation>
        </message>
        <message>
            <source>More</source>
            <translation>更多</translation>
        </message>
        <message>
            <source>Import tasks</source>
            <translation>导入任务</translation>
        </message>
        <message>
            <source>Today&apos;s Summary</source>
            <translation>今日总结</translation>
        </message>
        <message>
            <source>Multi-Select</source>
            <translation>多选</translation>
        </message>
        <message>
            <source>Clear virtual tasks</source>
            <translation>清除虚拟任务</translation>
        </message>
        <message>
            <source>Journal</source>
            <translation>流水账</translation>
        </message>
        <message>
            <source>Add a Task</source>
            <translation>添加任务</translation>
        </message>
        <message>
            <source>Yesterday</source>
            <translation>昨天</translation>
        </message>
        <message>
            <source>Today</source>
            <translation>今天</translation>
        </message>
        <message>
            <source>Tomorrow</source>
            <translation>明天</translation>
        </message>
        <message>
            <source>Select other date</source>
            <translation>选择其他日期</translation>
        </message>
        <message>
            <source>Paste task JSON or one task per line</source>
            <translation>粘贴任务 JSON，或每行一个任务</translation>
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
        <name>NewClippingDialog</name>
        <message>
            <source>Add</source>
            <translation>添加</translation>
        </message>
        <message>
            <source>Batch import</source>
            <translation>批量导入</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Category</source>
            <translation>分类</translation>
        </message>
        <message>
            <source>Content</source>
            <translation>内容</translation>
        </message>
        <message>
            <source>New Clipping</source>
            <translation>新增摘录</translation>
        </message>
        <message>
            <source>Number</source>
            <translation>数量</translation>
        </message>
        <message>
            <source>Uncategorized</source>
            <translation>未分类</translation>
        </message>
    </context>
    <context>
        <name>NewItemSheet</name>
        <message>
            <source>What needs to be done?</source>
            <translation>需要做什么？</translation>
        </message>
        <message>
            <source>Progress Account</source>
            <translation>进度账户</translation>
        </message>
        <message>
            <source>None</source>
            <translation>无</translation>
        </message>
        <message>
            <source>Category</source>
            <translation>分类</translation>
        </message>
        <message>
            <source>Uncategorized</source>
            <translation>未分类</translation>
        </message>
    </context>
    <context>
        <name>NewPlanPackDialog</name>
        <message>
            <source>New Plan Pack</source>
            <translation>新建计划包</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名称</translation>
        </message>
    </context>
    <context>
        <name>OrderRelationForm</name>
        <message>
            <source>Start Time</source>
            <translation>开始时间</translation>
        </message>
        <message>
            <source>after</source>
            <translation>之后</translation>
        </message>
        <message>
            <source>before</source>
            <translation>之前</translation>
        </message>
        <message>
            <source>tags</source>
            <translation>标签</translation>
        </message>
        <message>
            <source>Search</source>
            <translation>搜索</translation>
        </message>
        <message>
            <source>Tag cannot be empty</source>
            <translation>tag 不能为空</translation>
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
        <name>OssPackagePage</name>
        <message>
            <source>Back</source>
            <translation>返回</translation>
        </message>
        <message>
            <source>Version</source>
            <translation>版本</translation>
        </message>
        <message>
            <source>Homepage</source>
            <translation>主页</translation>
        </message>
        <message>
            <source>Repository</source>
            <translation>代码仓库</translation>
        </message>
    </context>
    <context>
        <name>PackOriginTile</name>
        <message>
            <source>Plan Packs</source>
            <translation>计划包</translation>
        </message>
    </context>
    <context>
        <name>PageTitle</name>
        <message>
            <source>My Day</source>
            <translation>我的一天</translation>
        </message>
        <message>
            <source>My Task</source>
            <translation>我的任务</translation>
        </message>
    </context>
    <context>
        <name>ParentPlanTile</name>
        <message>
            <source>Parent Plan</source>
            <translation>父计划</translation>
        </message>
    </context>
    <context>
        <name>ParentTaskTile</name>
        <message>
            <source>Parent Task</source>
            <translation>父任务</translation>
        </message>
    </context>
    <context>
        <name>ParentTile</name>
        <message>
            <source>None</source>
            <translation>无</translation>
        </message>
    </context>
    <context>
        <name>PlanCard</name>
        <message>
            <source>Delete</source>
            <translation>删除</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>复制</translation>
        </message>
        <message>
            <source>Del Forever</source>
            <translation>永久删除</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>恢复</translation>
        </message>
        <message>
            <source>Sub Tasks</source>
            <translation>子任务</translation>
        </message>
    </context>
    <context>
        <name>PlanCategoryEditorPage</name>
        <message>
            <source>Back</source>
            <translation>返回</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
    </context>
    <context>
        <name>PlanCatgAddSheet</name>
        <message>
            <source>Add Category</source>
            <translation>添加分类</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名称</translation>
        </message>
        <message>
            <source>Plan Packs</source>
            <translation>计划包</translation>
        </message>
    </context>
    <context>
        <name>PlanPackTile</name>
        <message>
            <source>Idempotent</source>
            <translation>幂等</translation>
        </message>
        <message>
            <source>Not idempotent</source>
            <translation>非幂等</translation>
        </message>
    </context>
    <context>
        <name>PlanPacksPage</name>
        <message>
            <source>New Plan Pack</source>
            <translation>新建计划包</translation>
        </message>
        <message>
            <source>Open navigation menu</source>
            <translation>打开导航菜单</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>返回</translation>
        </message>
        <message>
            <source>Plan Packs</source>
            <translation>计划包</translation>
        </message>
        <message>
            <source>More</source>
            <translation>更多</translation>
        </message>
        <message>
            <source>No plan packs yet. Use the top-right menu to create one.</source>
            <translation>还没有计划包，通过右上角菜单新建一个。</translation>
        </message>
    </context>
    <context>
        <name>PlanControlsSection</name>
        <message>
            <source>Plan Controls</source>
            <translation>计划控制</translation>
        </message>
        <message>
            <source>Disabled</source>
            <translation>停用</translation>
        </message>
        <message>
            <source>Enabled</source>
            <translation>启用</translation>
        </message>
        <message>
            <source>Plan will not execute</source>
            <translation>计划不会执行</translation>
        </message>
        <message>
            <source>Max Count</source>
            <translation>最大次数</translation>
        </message>
        <message>
            <source>No limit</source>
            <translation>无次数限制</translation>
        </message>
        <message>
            <source>Sleep</source>
            <translation>睡眠次数</translation>
        </message>
        <message>
            <source>No sleep</source>
            <translation>不睡眠</translation>
        </message>
        <message>
            <source>Delay If</source>
            <translation>于此时延迟</translation>
        </message>
        <message>
            <source>Start If</source>
            <translation>于此时开始</translation>
        </message>
        <message>
            <source>Stop If</source>
            <translation>于此时停止</translation>
        </message>
        <message>
            <source>Delete If</source>
            <translation>于此时删除</translation>
        </message>
    </context>
    <context>
        <name>ProgressAccountPage</name>
        <message>
            <source>Progress</source>
            <translation>进度账户</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>删除</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>复制</translation>
        </message>
        <message>
            <source>Switch Mode</source>
            <translation>切换模式</translation>
        </message>
        <message>
            <source>Switch Direction</source>
            <translation>切换方向</translation>
        </message>
        <message>
            <source>Adjust Total Completed</source>
            <translation>调整总完成量</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名称</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>描述</translation>
        </message>
        <message>
            <source>Balance Transfer</source>
            <translation>平衡度转移</translation>
        </message>
    </context>
    <context>
        <name>ReasonButton</name>
        <message>
            <source>Planned</source>
            <translation>计划</translation>
        </message>
        <message>
            <source>Proposed</source>
            <translation>提议</translation>
        </message>
    </context>
    <context>
        <name>RelationshipSection</name>
        <message>
            <source>New Plan</source>
            <translation>新计划</translation>
        </message>
        <message>
            <source>New Task</source>
            <translation>新任务</translation>
        </message>
        <message>
            <source>Relationship</source>
            <translation>关联</translation>
        </message>
        <message>
            <source>Plan</source>
            <translation>计划</translation>
        </message>
        <message>
            <source>No corresponding plan, you can create one based on this task</source>
            <translation>没有对应计划，可根据当前任务创建一个</translation>
        </message>
        <message>
            <source>View Related Tasks</source>
            <translation>查看相关任务</translation>
        </message>
        <message>
            <source>Progress Account</source>
            <translation>进度账户</translation>
        </message>
        <message>
            <source>None</source>
            <translation>无</translation>
        </message>
        <message>
            <source>Sub Plans</source>
            <translation>子计划</translation>
        </message>
        <message>
            <source>Sub Tasks</source>
            <translation>子任务</translation>
        </message>
    </context>
    <context>
        <name>ReminderSwitch</name>
        <message>
            <source>Reminder</source>
            <translation>提醒</translation>
        </message>
    </context>
    <context>
        <name>SearchPage</name>
        <message>
            <source>Search</source>
            <translation>搜索</translation>
        </message>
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
        <name>SearchResultsList</name>
        <message>
            <source>No results</source>
            <translation>没有结果</translation>
        </message>
        <message>
            <source>Total Time</source>
            <translation>总时间</translation>
        </message>
        <message>
            <source>Load more</source>
            <translation>加载更多</translation>
        </message>
        <message>
            <source>No more</source>
            <translation>没有更多了</translation>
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
        <name>SelectionTile</name>
        <message>
            <source>None</source>
            <translation>无</translation>
        </message>
    </context>
    <context>
        <name>SeparatorField</name>
        <message>
            <source>Separator</source>
            <translation>分隔符</translation>
        </message>
    </context>
    <context>
        <name>SettingsPage</name>
        <message>
            <source>Back</source>
            <translation>返回</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>设置</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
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
        <name>StartTimeTile</name>
        <message>
            <source>Start Time</source>
            <translation>开始时间</translation>
        </message>
        <message>
            <source>Select time</source>
            <translation>选择时间</translation>
        </message>
    </context>
    <context>
        <name>StyleSection</name>
        <message>
            <source>Style</source>
            <translation>样式</translation>
        </message>
        <message>
            <source>Color</source>
            <translation>颜色</translation>
        </message>
        <message>
            <source>Show in banner</source>
            <translation>在横幅显示</translation>
        </message>
        <message>
            <source>Hide</source>
            <translation>隐藏</translation>
        </message>
        <message>
            <source>Reminder</source>
            <translation>提醒</translation>
        </message>
    </context>
    <context>
        <name>SwitchModeDialog</name>
        <message>
            <source>Switch Mode</source>
            <translation>切换模式</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>时间</translation>
        </message>
        <message>
            <source>Count</source>
            <translation>次数</translation>
        </message>
    </context>
    <context>
        <name>SyncSwitch</name>
        <message>
            <source>Sync</source>
            <translation>同步</translation>
        </message>
    </context>
    <context>
        <name>TagFilterSection</name>
        <message>
            <source>More</source>
            <translation>更多</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>删除</translation>
        </message>
        <message>
            <source>tags</source>
            <translation>标签</translation>
        </message>
        <message>
            <source>Search</source>
            <translation>搜索</translation>
        </message>
    </context>
    <context>
        <name>TagPickerDialog</name>
        <message>
            <source>tags</source>
            <translation>标签</translation>
        </message>
    </context>
    <context>
        <name>TaskGenerationSection</name>
        <message>
            <source>Task Generation</source>
            <translation>任务生成</translation>
        </message>
        <message>
            <source>Auto-generate daily tasks</source>
            <translation>自动生成每日任务</translation>
        </message>
    </context>
    <context>
        <name>TaskImport</name>
        <message>
            <source>The text is too long to import at once: %1 KB, at most %2 KB. Import it in parts.</source>
            <translation>文本过长，无法一次导入：%1 KB，最多 %2 KB。请分批导入。</translation>
        </message>
        <message>
            <source>The text holds %1 tasks, more than the %2 one import takes. Import it in parts.</source>
            <translation>文本包含 %1 个任务，超过单次导入的上限 %2 个。请分批导入。</translation>
        </message>
    </context>
    <context>
        <name>TaskListRow</name>
        <message>
            <source>Del Forever</source>
            <translation>永久删除</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>恢复</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>复制</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Abandon</source>
            <translation>放弃</translation>
        </message>
        <message>
            <source>Today</source>
            <translation>今天</translation>
        </message>
        <message>
            <source>Tomorrow</source>
            <translation>明天</translation>
        </message>
        <message>
            <source>Next Day</source>
            <translation>次日</translation>
        </message>
        <message>
            <source>Materialize</source>
            <translation>实化</translation>
        </message>
        <message>
            <source>Sub Tasks</source>
            <translation>子任务</translation>
        </message>
    </context>
    <context>
        <name>TaskSelectionPage</name>
        <message>
            <source>No Date</source>
            <translation>无日期</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>确认</translation>
        </message>
        <message>
            <source>Delete Task</source>
            <translation>删除任务</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>删除</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>返回</translation>
        </message>
        <message>
            <source>Select All</source>
            <translation>全选</translation>
        </message>
        <message>
            <source>Specify Date</source>
            <translation>指定日期</translation>
        </message>
    </context>
    <context>
        <name>TaskSummarySection</name>
        <message>
            <source>Task Summary Settings</source>
            <translation>任务摘要设置</translation>
        </message>
        <message>
            <source>Minimum time taken (minutes)</source>
            <translation>最短用时（分钟）</translation>
        </message>
        <message>
            <source>Separator</source>
            <translation>分隔符</translation>
        </message>
        <message>
            <source>Colon</source>
            <translation>冒号</translation>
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
    <context>
        <name>TimezonePickerDialog</name>
        <message>
            <source>Select Timezone</source>
            <translation>选择时区</translation>
        </message>
        <message>
            <source>Search timezone...</source>
            <translation>搜索时区...</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
    </context>
    <context>
        <name>TransferConfirmDialog</name>
        <message>
            <source>Balance Transfer</source>
            <translation>平衡度转移</translation>
        </message>
        <message>
            <source>Transfer Amount</source>
            <translation>转移额度</translation>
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
        <name>TransferKindDialog</name>
        <message>
            <source>Transfer Amount</source>
            <translation>转移额度</translation>
        </message>
        <message>
            <source>Transfer All</source>
            <translation>转移全部</translation>
        </message>
        <message>
            <source>Specify Manually</source>
            <translation>手动指定</translation>
        </message>
    </context>
    <context>
        <name>TransferTargetDialog</name>
        <message>
            <source>Transfer to Account</source>
            <translation>转入账户</translation>
        </message>
        <message>
            <source>None</source>
            <translation>无</translation>
        </message>
        <message>
            <source>No progress account available to transfer to</source>
            <translation>没有可转入的进度账户</translation>
        </message>
    </context>
    <context>
        <name>TriggerEditorDialog</name>
        <message>
            <source>Add Trigger</source>
            <translation>添加触发器</translation>
        </message>
        <message>
            <source>Edit Trigger</source>
            <translation>编辑触发器</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>删除</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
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
            <translation>每日</translation>
        </message>
        <message>
            <source>Weekly</source>
            <translation>每周</translation>
        </message>
        <message>
            <source>Monthly</source>
            <translation>每月</translation>
        </message>
        <message>
            <source>Yearly</source>
            <translation>每年</translation>
        </message>
        <message>
            <source>What If</source>
            <translation>条件</translation>
        </message>
        <message>
            <source>Add Trigger</source>
            <translation>添加触发器</translation>
        </message>
        <message>
            <source>e.g., </source>
            <translation>如</translation>
        </message>
    </context>
    <context>
        <name>TriggerRow</name>
        <message>
            <source>Edit fields</source>
            <translation>编辑字段</translation>
        </message>
    </context>
    <context>
        <name>UnsavedChangesDialog</name>
        <message>
            <source>Create Copy</source>
            <translation>创建副本</translation>
        </message>
        <message>
            <source>Save Changes</source>
            <translation>保存更改</translation>
        </message>
        <message>
            <source>Create a copy of this item before exiting?</source>
            <translation>退出前要创建此项目的副本吗？</translation>
        </message>
        <message>
            <source>You have unsaved changes. Do you want to save before exiting?</source>
            <translation>您有未保存的更改。退出前要保存吗？</translation>
        </message>
        <message>
            <source>Discard</source>
            <translation>放弃</translation>
        </message>
        <message>
            <source>Save</source>
            <translation>保存</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
    </context>
    <context>
        <name>VersionLine</name>
        <message>
            <source>New version available: </source>
            <translation>新版本可用：</translation>
        </message>
    </context>
    <context>
        <name>VirtualTaskNotice</name>
        <message>
            <source>Virtual tasks have fewer editable options. After converting to a real task, all options can be modified.</source>
            <translation>虚拟任务可编辑的选项较少。转换为真实任务后，所有选项均可修改。</translation>
        </message>
        <message>
            <source>Convert to real task</source>
            <translation>转换为真实任务</translation>
        </message>
    </context>
    <context>
        <name>zmk::AppShell</name>
        <message>
            <source>The database file %1 is damaged: some of what it holds cannot be read. Make a full export now (Settings, Data Management) to save what can still be read, then restore the file from a backup, or move it aside and start the program again to begin with a new one.</source>
            <translation>数据库文件 %1 已损坏：其中部分内容无法读取。请立即进行完整导出（设置 → 数据管理），保存仍可读取的内容；然后从备份恢复该文件，或将其移到别处后重新启动程序，以新的数据库开始。</translation>
        </message>
    </context>
    <context>
        <name>zmk::BackgroundImageTileModel</name>
        <message>
            <source>The picture could not be read</source>
            <translation>无法读取该图片</translation>
        </message>
    </context>
    <context>
        <name>zmk::CategoryPlanListModel</name>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
        <message>
            <source>Plan</source>
            <translation>计划</translation>
        </message>
        <message>
            <source>Sub Plans</source>
            <translation>子计划</translation>
        </message>
    </context>
    <context>
        <name>zmk::ChipListActions</name>
        <message>
            <source>Copy or delete "%1"?</source>
            <translation>复制或删除「%1」？</translation>
        </message>
        <message>
            <source>Copied to clipboard</source>
            <translation>已复制到剪贴板</translation>
        </message>
    </context>
    <context>
        <name>zmk::ClippingCategoryPageModel</name>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
        <message>
            <source>Started fetching titles.</source>
            <translation>已开始获取标题。</translation>
        </message>
    </context>
    <context>
        <name>zmk::ClippingEditModel</name>
        <message>
            <source>Confirm</source>
            <translation>确认</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>删除</translation>
        </message>
        <message>
            <source>Are you sure you want to delete &quot;%1&quot;?</source>
            <translation>确定要删除「%1」吗？</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>恢复</translation>
        </message>
        <message>
            <source>Del Forever</source>
            <translation>永久删除</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
    </context>
    <context>
        <name>zmk::ClippingsHomeModel</name>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
        <message>
            <source>Uncategorized</source>
            <translation>未分类</translation>
        </message>
    </context>
    <context>
        <name>zmk::DescriptionSectionModel</name>
        <message>
            <source>Total </source>
            <translation>共 </translation>
        </message>
        <message>
            <source>1 item</source>
            <translation>1 项</translation>
        </message>
        <message>
            <source> items</source>
            <translation> 项</translation>
        </message>
        <message>
            <source>Clippings</source>
            <translation>摘录</translation>
        </message>
        <message>
            <source>Import Multiple</source>
            <translation>导入多个</translation>
        </message>
        <message>
            <source>One description per line...</source>
            <translation>每行一个描述...</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>确认</translation>
        </message>
    </context>
    <context>
        <name>zmk::EditorActionsState</name>
        <message>
            <source>Delete Plan</source>
            <translation>删除计划</translation>
        </message>
        <message>
            <source>Delete Trigger</source>
            <translation>删除触发器</translation>
        </message>
        <message>
            <source>Delete Category</source>
            <translation>删除分类</translation>
        </message>
        <message>
            <source>Delete Progress Account</source>
            <translation>删除进度账户</translation>
        </message>
        <message>
            <source>Delete Plan Pack</source>
            <translation>删除计划包</translation>
        </message>
        <message>
            <source>Delete Variable</source>
            <translation>删除变量</translation>
        </message>
        <message>
            <source>Delete Task</source>
            <translation>删除任务</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
        <message>
            <source>Save before copying</source>
            <translation>复制前请先保存</translation>
        </message>
        <message>
            <source>Please save your changes before copying.</source>
            <translation>请在复制前保存您的更改。</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>确认</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>删除</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>恢复</translation>
        </message>
        <message>
            <source>Del Forever</source>
            <translation>永久删除</translation>
        </message>
    </context>
    <context>
        <name>zmk::FullDataTransfer</name>
        <message>
            <source>Import</source>
            <translation>导入</translation>
        </message>
        <message>
            <source>Paste plan JSON here</source>
            <translation>在此粘贴计划 JSON</translation>
        </message>
    </context>
    <context>
        <name>zmk::JournalPageModel</name>
        <message>
            <source>Today</source>
            <translation>今天</translation>
        </message>
        <message>
            <source>Yesterday</source>
            <translation>昨天</translation>
        </message>
        <message>
            <source>Tomorrow</source>
            <translation>明天</translation>
        </message>
    </context>
    <context>
        <name>zmk::MyDayModel</name>
        <message>
            <source>Connection timeout. Please try again.</source>
            <translation>连接超时，请重试。</translation>
        </message>
        <message>
            <source>Network error. Please check your connection.</source>
            <translation>网络错误，请检查网络连接。</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
        <message>
            <source>Task</source>
            <translation>任务</translation>
        </message>
        <message>
            <source>No tasks for today</source>
            <translation>今天没有任务</translation>
        </message>
        <message>
            <source>1 task</source>
            <extracomment>the count of selected tasks inside a question</extracomment>
            <translation>1 个任务</translation>
        </message>
        <message>
            <source>%1 tasks</source>
            <translation>%1 个任务</translation>
        </message>
        <message>
            <source>Are you sure you want to delete %1?</source>
            <extracomment>%1 is the count of selected tasks (&quot;3 tasks&quot;; in Japanese the number alone)</extracomment>
            <translation>确定要删除 %1 吗？</translation>
        </message>
        <message>
            <source>Are you sure you want to set %1 to no date?</source>
            <extracomment>%1 is the count of selected tasks (&quot;3 tasks&quot;; in Japanese the number alone)</extracomment>
            <translation>确定要将 %1 设为无日期吗？</translation>
        </message>
        <message>
            <source>You have %1 uncompleted task from yesterday</source>
            <translation>你有 %1 个昨天未完成的任务</translation>
        </message>
        <message>
            <source>You have %1 uncompleted tasks from yesterday</source>
            <translation>你有 %1 个昨天未完成的任务</translation>
        </message>
        <message>
            <source>View the tasks of %1?</source>
            <translation>查看 %1 的任务？</translation>
        </message>
        <message>
            <source>No tasks to export</source>
            <translation>没有可导出的任务</translation>
        </message>
        <message>
            <source>Tasks copied to clipboard</source>
            <translation>任务已复制到剪贴板</translation>
        </message>
        <message>
            <source>The inference server sent a reply that could not be read</source>
            <translation>推理服务器返回了无法读取的回复</translation>
        </message>
    </context>
    <context>
        <name>zmk::PackChoicesModel</name>
        <message>
            <source>None</source>
            <translation>无</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
    </context>
    <context>
        <name>zmk::PackOriginModel</name>
        <message>
            <source>Version</source>
            <translation>版本</translation>
        </message>
        <message>
            <extracomment>The number of the pack&apos;s plan a plan was installed from.</extracomment>
            <source>From plan %1</source>
            <translation>来自计划 %1</translation>
        </message>
    </context>
    <context>
        <name>zmk::PlanCategoryLoader</name>
        <message>
            <source>Add Category</source>
            <translation>添加分类</translation>
        </message>
        <message>
            <source>Edit Category</source>
            <translation>编辑分类</translation>
        </message>
    </context>
    <context>
        <name>zmk::PlanPacksModel</name>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
        <message>
            <source>New Plan Pack</source>
            <translation>新建计划包</translation>
        </message>
    </context>
    <context>
        <name>zmk::ProviderListModel</name>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
    </context>
    <context>
        <name>zmk::ProgressAccountModel</name>
        <message>
            <source>Total Completed</source>
            <translation>总完成量</translation>
        </message>
        <message>
            <source>Count</source>
            <translation>次数</translation>
        </message>
        <message>
            <source>Custom Int</source>
            <translation>自定义整数</translation>
        </message>
        <message>
            <source>Transfer amount cannot be zero</source>
            <translation>转移额度不能为零</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
    </context>
    <context>
        <name>zmk::TextFileReader</name>
        <message>
            <source>The file &quot;%1&quot; does not exist.</source>
            <translation>文件“%1”不存在。</translation>
        </message>
        <message>
            <source>The file &quot;%1&quot; cannot be read.</source>
            <translation>无法读取文件“%1”。</translation>
        </message>
        <message>
            <source>The file &quot;%1&quot; is larger than %2.</source>
            <extracomment>%2 is the largest size, such as &quot;4 MB&quot;</extracomment>
            <translation>文件“%1”超过 %2。</translation>
        </message>
        <message>
            <source>The file &quot;%1&quot; is not UTF-8 text.</source>
            <translation>文件“%1”不是 UTF-8 文本。</translation>
        </message>
    </context>
    <context>
        <name>zmk::NewClippingState</name>
        <message>
            <source>A clipping with the same content already exists.</source>
            <translation>已存在内容相同的摘录。</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>错误</translation>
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
            <translation>深色背景</translation>
        </message>
        <message>
            <source> on </source>
            <translation> 发布于 </translation>
        </message>
    </context>
    <context>
        <name>zmk::PlanCardModel</name>
        <message>
            <source>the plan is closed</source>
            <translation>计划已关闭</translation>
        </message>
        <message>
            <source>skip next %1 runs</source>
            <translation>跳过接下来的 %1 次</translation>
        </message>
        <message>
            <source>…</source>
            <translation>……</translation>
        </message>
        <message>
            <source>Triggered by sub-plans</source>
            <translation>由子计划触发</translation>
        </message>
        <message>
            <source>Missing trigger</source>
            <translation>缺少触发器</translation>
        </message>
        <message>
            <source>when parent plan is triggered</source>
            <translation>当父计划被触发时</translation>
        </message>
        <message>
            <source>Except</source>
            <translation>排除</translation>
        </message>
        <message>
            <source>tags</source>
            <translation>标签</translation>
        </message>
        <message>
            <source>Del Forever</source>
            <translation>永久删除</translation>
        </message>
    </context>
    <context>
        <name>zmk::RelationshipModel</name>
        <message>
            <source>has plan</source>
            <translation>有计划</translation>
        </message>
        <message>
            <source>progress: </source>
            <translation>进度：</translation>
        </message>
        <message>
            <source>Planned</source>
            <translation>计划</translation>
        </message>
        <message>
            <source>Proposed</source>
            <translation>提议</translation>
        </message>
        <message>
            <source>has parent task</source>
            <translation>有父任务</translation>
        </message>
        <message>
            <source>has parent plan</source>
            <translation>有父计划</translation>
        </message>
        <message>
            <source>Create Plan</source>
            <translation>创建计划</translation>
        </message>
        <message>
            <source>Create a plan based on this task?</source>
            <translation>要根据此任务创建计划吗？</translation>
        </message>
        <message>
            <source>Add</source>
            <translation>添加</translation>
        </message>
        <message>
            <source>Create Task for Today</source>
            <translation>为今天创建任务</translation>
        </message>
        <message>
            <source>Create a task for today based on this plan?</source>
            <translation>要根据此计划创建今天的任务吗？</translation>
        </message>
    </context>
    <context>
        <name>zmk::SettingsPageModel</name>
        <message>
            <source>Latitude must be between -90 and 90</source>
            <translation>纬度必须在 -90 到 90 之间</translation>
        </message>
        <message>
            <source>Longitude must be between -180 and 180</source>
            <translation>经度必须在 -180 到 180 之间</translation>
        </message>
        <message>
            <source>Website</source>
            <translation>网站</translation>
        </message>
        <message>
            <source>Your account, devices and synced data on the web</source>
            <translation>在网页上管理你的账户、设备和同步数据</translation>
        </message>
        <message>
            <source>WeChat Group</source>
            <translation>微信群</translation>
        </message>
        <message>
            <source>Forum</source>
            <translation>论坛</translation>
        </message>
        <message>
            <source>Questions, ideas and plans shared by other users</source>
            <translation>其他用户分享的问题、想法和计划</translation>
        </message>
        <message>
            <source>Guide</source>
            <translation>指南</translation>
        </message>
        <message>
            <source>Download</source>
            <translation>下载</translation>
        </message>
        <message>
            <source>Invalid</source>
            <translation>无效</translation>
        </message>
        <message>
            <source>Must be a non-negative integer</source>
            <translation>必须是非负整数</translation>
        </message>
        <message>
            <source>Must be between 1 and 120</source>
            <translation>必须在 1 到 120 之间</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
        <message>
            <source>Copied to clipboard</source>
            <translation>已复制到剪贴板</translation>
        </message>
        <message>
            <source>Must be at most %1</source>
            <translation>不能大于 %1</translation>
        </message>
    </context>
    <context>
        <name>AddItemDialog</name>
        <message>
            <source>Add</source>
            <translation>添加</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名称</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>时间</translation>
        </message>
        <message>
            <source>Count</source>
            <translation>次数</translation>
        </message>
    </context>
    <context>
        <name>CollapsibleSection</name>
        <message>
            <source>Collapse</source>
            <translation>收起</translation>
        </message>
        <message>
            <source>Expand</source>
            <translation>展开</translation>
        </message>
    </context>
    <context>
        <name>ProgressListPage</name>
        <message>
            <source>Filter</source>
            <translation>筛选</translation>
        </message>
        <message>
            <source>Open navigation menu</source>
            <translation>打开导航菜单</translation>
        </message>
        <message>
            <source>Add</source>
            <translation>添加</translation>
        </message>
    </context>
    <context>
        <name>ProgressLog</name>
        <message>
            <source>Task Duration Changed</source>
            <translation>任务时长变更</translation>
        </message>
        <message>
            <source>Task Deleted</source>
            <translation>任务删除</translation>
        </message>
        <message>
            <source>Task Copied</source>
            <translation>任务复制</translation>
        </message>
        <message>
            <source>Task Restored</source>
            <translation>任务恢复</translation>
        </message>
        <message>
            <source>Task Linked</source>
            <translation>任务关联</translation>
        </message>
        <message>
            <source>Task Unlinked</source>
            <translation>任务取消关联</translation>
        </message>
        <message>
            <source>Manual Adjust</source>
            <translation>手动调整</translation>
        </message>
        <message>
            <source>Revert</source>
            <translation>撤销</translation>
        </message>
        <message>
            <source>Balance Transfer</source>
            <translation>平衡度转移</translation>
        </message>
        <message>
            <source>Planned</source>
            <translation>计划</translation>
        </message>
        <message>
            <source>Proposed</source>
            <translation>提议</translation>
        </message>
    </context>
    <context>
        <name>ProgressStatus</name>
        <message>
            <source>Saved</source>
            <translation>节省</translation>
        </message>
        <message>
            <source>Over Budget</source>
            <translation>超支</translation>
        </message>
        <message>
            <source>Behind</source>
            <translation>拖欠</translation>
        </message>
        <message>
            <source>Ahead</source>
            <translation>超前</translation>
        </message>
    </context>
    <context>
        <name>zmk::ProgressAccountsModel</name>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
        <message>
            <source>Progress Account</source>
            <translation>进度账户</translation>
        </message>
    </context>
    <context>
        <name>PTaskDetailsPage</name>
        <message>
            <source>Task Details</source>
            <translation>任务详情</translation>
        </message>
        <message>
            <source>Delete Task</source>
            <translation>删除任务</translation>
        </message>
        <message>
            <source>Has been cancelled.</source>
            <translation>已被取消。</translation>
        </message>
        <message>
            <source>Has been abandoned.</source>
            <translation>已被放弃。</translation>
        </message>
    </context>
    <context>
        <name>SubPlanList</name>
        <message>
            <source>Sub Plans</source>
            <translation>子计划</translation>
        </message>
        <message>
            <source>New Plan</source>
            <translation>新建计划</translation>
        </message>
    </context>
    <context>
        <name>SubTaskList</name>
        <message>
            <source>Sub Tasks</source>
            <translation>子任务</translation>
        </message>
        <message>
            <source>New Task</source>
            <translation>新建任务</translation>
        </message>
    </context>
    <context>
        <name>TaskContentField</name>
        <message>
            <source>Task</source>
            <translation>任务</translation>
        </message>
    </context>
    <context>
        <name>TaskDetailsMore</name>
        <message>
            <source>More</source>
            <translation>更多</translation>
        </message>
        <message>
            <source>As preset task</source>
            <translation>作为预设任务</translation>
        </message>
        <message>
            <source>Which Day</source>
            <translation>对应日期</translation>
        </message>
    </context>
    <context>
        <name>TaskEditPage</name>
        <message>
            <source>Copy Task</source>
            <translation>复制任务</translation>
        </message>
        <message>
            <source>Edit Task</source>
            <translation>编辑任务</translation>
        </message>
        <message>
            <source>Delete Task</source>
            <translation>删除任务</translation>
        </message>
        <message>
            <source>Completed</source>
            <translation>已完成</translation>
        </message>
        <message>
            <source>This task will not remind you because:</source>
            <translation>此任务不会提醒你，因为：</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>清除</translation>
        </message>
        <message>
            <source>Start Countdown</source>
            <translation>开始倒计时</translation>
        </message>
        <message>
            <source>Sync duration to plan</source>
            <translation>同步耗时到计划</translation>
        </message>
        <message>
            <source>Completed at</source>
            <translation>完成于</translation>
        </message>
        <message>
            <source>Show all fields</source>
            <translation>显示全部字段</translation>
        </message>
    </context>
    <context>
        <name>zmk::TaskEditPageModel</name>
        <message>
            <source>Task is already deleted</source>
            <translation>任务已删除</translation>
        </message>
        <message>
            <source>No date set</source>
            <translation>未设置日期</translation>
        </message>
        <message>
            <source>Start time has passed</source>
            <translation>开始时间已过</translation>
        </message>
        <message>
            <source>Task is already completed</source>
            <translation>任务已完成</translation>
        </message>
        <message>
            <source>%1 Timing Finished</source>
            <translation>%1计时结束</translation>
        </message>
        <message>
            <source>%1 Countdown Finished</source>
            <translation>%1倒计时结束</translation>
        </message>
        <message>
            <source>Countdown Finished</source>
            <translation>倒计时结束</translation>
        </message>
        <message>
            <source>Failed to sync duration to plan</source>
            <translation>同步耗时到计划失败</translation>
        </message>
        <message>
            <source>Duration synced to plan</source>
            <translation>耗时已同步到计划</translation>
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
            <translation>编辑计划包</translation>
        </message>
        <message>
            <source>New Plan Pack</source>
            <translation>新建计划包</translation>
        </message>
        <message>
            <source>Delete Plan Pack</source>
            <translation>删除计划包</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>复制</translation>
        </message>
        <message>
            <source>Uses a &quot;one time on&quot; or a description list; cannot be bound to a plan category</source>
            <translation>使用了“一次性 on”或简介列表，不支持绑定到计划分类</translation>
        </message>
        <message>
            <source>Metadata</source>
            <translation>元数据</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名称</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>描述</translation>
        </message>
        <message>
            <source>Import Plan Pack</source>
            <translation>导入计划包</translation>
        </message>
        <message>
            <source>Export Plan Pack</source>
            <translation>导出计划包</translation>
        </message>
    </context>
    <context>
        <name>VariableTypeNames</name>
        <message>
            <source>String</source>
            <translation>字符串</translation>
        </message>
        <message>
            <source>Integer</source>
            <translation>整数</translation>
        </message>
        <message>
            <source>Boolean</source>
            <translation>布尔值</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>时长</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>时间</translation>
        </message>
        <message>
            <source>Date</source>
            <translation>日期</translation>
        </message>
    </context>
    <context>
        <name>PackVariablesSection</name>
        <message>
            <source>Variables</source>
            <translation>变量</translation>
        </message>
        <message>
            <source>Default</source>
            <translation>默认值</translation>
        </message>
        <message>
            <source>Variable Name</source>
            <translation>变量名</translation>
        </message>
        <message>
            <source>Add Variable</source>
            <translation>添加变量</translation>
        </message>
    </context>
    <context>
        <name>PackPlansSection</name>
        <message>
            <source>Plans</source>
            <translation>计划</translation>
        </message>
        <message>
            <source>Not idempotent</source>
            <translation>非幂等</translation>
        </message>
        <message>
            <source>Plan is empty</source>
            <translation>计划为空</translation>
        </message>
        <message>
            <source>Add Plan</source>
            <translation>添加计划</translation>
        </message>
    </context>
    <context>
        <name>PackPublicTagsSection</name>
        <message>
            <source>Public Tags</source>
            <translation>公开标签</translation>
        </message>
        <message>
            <source>Tag Name</source>
            <translation>标签名</translation>
        </message>
        <message>
            <source>Add Public Tag</source>
            <translation>添加公开标签</translation>
        </message>
    </context>
    <context>
        <name>PublicTagDialog</name>
        <message>
            <source>Add Public Tag</source>
            <translation>添加公开标签</translation>
        </message>
        <message>
            <source>Public Tag</source>
            <translation>公开标签</translation>
        </message>
        <message>
            <source>Tag Name</source>
            <translation>标签名</translation>
        </message>
        <message>
            <source>Search</source>
            <translation>搜索</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>描述</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>删除</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>确认</translation>
        </message>
    </context>
    <context>
        <name>PackMoreSection</name>
        <message>
            <source>More</source>
            <translation>更多</translation>
        </message>
        <message>
            <source>Format Version</source>
            <translation>格式版本</translation>
        </message>
        <message>
            <source>Package Version</source>
            <translation>包版本</translation>
        </message>
        <message>
            <source>Author</source>
            <translation>作者</translation>
        </message>
        <message>
            <source>You</source>
            <translation>你</translation>
        </message>
        <message>
            <source>Idempotent</source>
            <translation>幂等</translation>
        </message>
        <message>
            <source>Not idempotent</source>
            <translation>非幂等</translation>
        </message>
        <message>
            <source>No matter how many times it is inferred, the plan itself never changes.</source>
            <translation>不管被推理多少次，计划本身始终不变</translation>
        </message>
        <message>
            <source>Not idempotent, because %1 is used.</source>
            <translation>非幂等，因为使用了 %1。</translation>
        </message>
    </context>
    <context>
        <name>PackVariableEditorPage</name>
        <message>
            <source>Variable</source>
            <translation>变量</translation>
        </message>
        <message>
            <source>Delete Variable</source>
            <translation>删除变量</translation>
        </message>
        <message>
            <source>Variable Name</source>
            <translation>变量名</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名称</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>描述</translation>
        </message>
        <message>
            <source>Default</source>
            <translation>默认值</translation>
        </message>
        <message>
            <source>Required</source>
            <translation>必填</translation>
        </message>
    </context>
    <context>
        <name>PackVariableTypeField</name>
        <message>
            <source>Type</source>
            <translation>类型</translation>
        </message>
    </context>
    <context>
        <name>PlanEditPage</name>
        <message>
            <source>Edit Plan</source>
            <translation>编辑计划</translation>
        </message>
        <message>
            <source>Copy Plan</source>
            <translation>复制计划</translation>
        </message>
        <message>
            <source>Delete Plan</source>
            <translation>删除计划</translation>
        </message>
        <message>
            <source>Export to clipboard</source>
            <translation>导出到剪贴板</translation>
        </message>
        <message>
            <source>The stored definition of this plan could not be read; it cannot be edited here.</source>
            <translation>无法读取此计划的存储定义；无法在此编辑。</translation>
        </message>
        <message>
            <source>Change Description Source</source>
            <translation>切换描述来源</translation>
        </message>
        <message>
            <source>Export plan</source>
            <translation>导出计划</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>清除</translation>
        </message>
        <message>
            <source>Except</source>
            <translation>排除</translation>
        </message>
        <message>
            <source>Tags</source>
            <translation>标签</translation>
        </message>
        <message>
            <source>Comment</source>
            <translation>备注</translation>
        </message>
    </context>
    <context>
        <name>zmk::PlanEditModel</name>
        <message>
            <source>Copied to clipboard</source>
            <translation>已复制到剪贴板</translation>
        </message>
        <message>
            <source>Error: </source>
            <translation>错误: </translation>
        </message>
    </context>
    <context>
        <name>zmk::SyncActions</name>
        <message>
            <source>Enable Sync</source>
            <translation>启用同步</translation>
        </message>
        <message>
            <source>Please enter your password to enable sync</source>
            <translation>请输入密码以启用同步功能</translation>
        </message>
        <message>
            <source>Enable</source>
            <translation>开启</translation>
        </message>
        <message>
            <source>The maximum number of devices has been reached. Please delete other devices and try again.</source>
            <translation>设备数已达到上限，请删除其他设备后再重试。</translation>
        </message>
        <message>
            <source>Not connected to sync server</source>
            <translation>未连接同步服务器</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
        <message>
            <source>Local device removed</source>
            <translation>本地设备已删除</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>删除</translation>
        </message>
        <message>
            <source>Sync failed</source>
            <translation>同步失败</translation>
        </message>
        <message>
            <source>Requires full upload or full download first</source>
            <translation>需要先全量上传或全量下载</translation>
        </message>
        <message>
            <source>Sync successful</source>
            <translation>同步成功</translation>
        </message>
        <message>
            <source>Sync error: </source>
            <translation>同步错误：</translation>
        </message>
        <message>
            <source>Full Download</source>
            <translation>全量下载</translation>
        </message>
        <message>
            <source>This will download all data from the server and overwrite local data. Are you sure you want to continue?</source>
            <translation>这将从服务器下载所有数据并覆盖本地数据。确定要继续吗？</translation>
        </message>
        <message>
            <source>No encryption key set. Data will NOT be decrypted after download.</source>
            <translation>没有设置加密密钥，下载后将不会自动解密</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>确认</translation>
        </message>
        <message>
            <source>Sync server URL is empty</source>
            <translation>同步服务器地址为空</translation>
        </message>
        <message>
            <source>Download successful</source>
            <translation>下载成功</translation>
        </message>
        <message>
            <source>Upload successful</source>
            <translation>上传成功</translation>
        </message>
        <message>
            <source>Synced, 1 change could not be read</source>
            <translation>已同步，有 1 项更改无法读取</translation>
        </message>
        <message>
            <source>Synced, %1 changes could not be read</source>
            <translation>已同步，有 %1 项更改无法读取</translation>
        </message>
        <message>
            <source>Full download cancelled</source>
            <translation>已取消全量下载</translation>
        </message>
        <message>
            <source>Full upload cancelled</source>
            <translation>已取消全量上传</translation>
        </message>
    </context>
    <context>
        <name>AccountActions</name>
        <message>
            <source>Delete Account</source>
            <translation>删除账户</translation>
        </message>
        <message>
            <source>Your account will be deleted immediately and cannot be recovered.</source>
            <translation>您的账户将被立即删除，且无法恢复。</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>删除</translation>
        </message>
        <message>
            <source>Not connected to account server</source>
            <translation>未连接到账户服务器</translation>
        </message>
    </context>
    <context>
        <name>SignInRules</name>
        <message>
            <source>Enter your email</source>
            <translation>请输入邮箱</translation>
        </message>
        <message>
            <source>Username or password cannot be empty</source>
            <translation>用户名或密码不能为空</translation>
        </message>
        <message>
            <source>Enter your password</source>
            <translation>请输入密码</translation>
        </message>
        <message>
            <source>Re-enter your password</source>
            <translation>请再次输入密码</translation>
        </message>
        <message>
            <source>Passwords do not match</source>
            <translation>两次输入的密码不一致</translation>
        </message>
    </context>
    <context>
        <name>SignInModel</name>
        <message>
            <source>Not connected to account server</source>
            <translation>未连接到账户服务器</translation>
        </message>
        <message>
            <source>Registration successful. Please log in.</source>
            <translation>注册成功，请登录。</translation>
        </message>
        <message>
            <source>Login failed</source>
            <translation>登录失败</translation>
        </message>
    </context>
    <context>
        <name>EmailLoginPage</name>
        <message>
            <source>Back</source>
            <translation>返回</translation>
        </message>
        <message>
            <source>Login</source>
            <translation>登录</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>邮箱</translation>
        </message>
        <message>
            <source>Enter your email</source>
            <translation>请输入邮箱</translation>
        </message>
        <message>
            <source>Username</source>
            <translation>用户名</translation>
        </message>
        <message>
            <source>Password</source>
            <translation>密码</translation>
        </message>
        <message>
            <source>Enter your password</source>
            <translation>请输入密码</translation>
        </message>
        <message>
            <source>Confirm Password</source>
            <translation>确认密码</translation>
        </message>
        <message>
            <source>Re-enter your password</source>
            <translation>请再次输入密码</translation>
        </message>
        <message>
            <source>Register</source>
            <translation>注册</translation>
        </message>
        <message>
            <source>Already have an account?</source>
            <translation>已有账户？</translation>
        </message>
        <message>
            <source>Don&apos;t have an account?</source>
            <translation>还没有账户？</translation>
        </message>
    </context>
    <context>
        <name>AccountTextField</name>
        <message>
            <source>Show password</source>
            <translation>显示密码</translation>
        </message>
        <message>
            <source>Hide password</source>
            <translation>隐藏密码</translation>
        </message>
    </context>
    <context>
        <name>AccountCredentialsDialog</name>
        <message>
            <source>Confirm</source>
            <translation>确认</translation>
        </message>
        <message>
            <source>Username</source>
            <translation>用户名</translation>
        </message>
        <message>
            <source>Password</source>
            <translation>密码</translation>
        </message>
        <message>
            <source>Enter your password</source>
            <translation>请输入密码</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
    </context>
    <context>
        <name>DevicesModel</name>
        <message>
            <source>Remove Device from Sync Service</source>
            <translation>从同步服务中移除此设备</translation>
        </message>
        <message>
            <source>Removing this device will disable sync. This will not delete data on the sync server or local data, it only frees up a device slot for new device registration.</source>
            <translation>移除此设备将停用同步。这不会删除同步服务器上的数据或本地数据，只会腾出一个设备名额以便注册新设备。</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>删除</translation>
        </message>
        <message>
            <source>This Device</source>
            <translation>本设备</translation>
        </message>
    </context>
    <context>
        <name>DevicesSection</name>
        <message>
            <source>Clients</source>
            <translation>设备</translation>
        </message>
        <message>
            <source>Sync</source>
            <translation>同步</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>删除</translation>
        </message>
        <message>
            <source>Remove Device from Sync Service</source>
            <translation>从同步服务中移除此设备</translation>
        </message>
    </context>
    <context>
        <name>SyncActionsBlock</name>
        <message>
            <source>Full Upload</source>
            <translation>全量上传</translation>
        </message>
        <message>
            <source>Full Download</source>
            <translation>全量下载</translation>
        </message>
        <message>
            <source>Resume Sync</source>
            <translation>恢复同步</translation>
        </message>
        <message>
            <source>Pause Sync</source>
            <translation>暂停同步</translation>
        </message>
        <message>
            <source>Decrypt Data</source>
            <translation>解密数据</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
    </context>
    <context>
        <name>FullUploadDialog</name>
        <message>
            <source>Full Upload</source>
            <translation>全量上传</translation>
        </message>
        <message>
            <source>Enable sync for all items</source>
            <translation>为所有项目启用同步</translation>
        </message>
        <message>
            <source>Data will be encrypted during this upload</source>
            <translation>本次将会加密上传</translation>
        </message>
        <message>
            <source>No encryption key set. Data will NOT be encrypted during upload.</source>
            <translation>没有设置加密密钥，上传时将不会加密</translation>
        </message>
        <message>
            <source>Generate key and encrypt upload</source>
            <translation>生成加密密钥，然后加密上传</translation>
        </message>
        <message>
            <source>Upload without encryption</source>
            <translation>不加密直接上传</translation>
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
        <name>ResolveConflictPage</name>
        <message>
            <source>Resolve Conflict</source>
            <translation>解决冲突</translation>
        </message>
        <message>
            <source>Unknown type</source>
            <translation>未知类型</translation>
        </message>
        <message>
            <source>Unknown entity type</source>
            <translation>未知的实体类型</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>返回</translation>
        </message>
        <message>
            <source>Failed to fetch cloud data.</source>
            <translation>获取云端数据失败。</translation>
        </message>
        <message>
            <source>This type doesn't support showing differences yet</source>
            <translation>该类型暂不支持显示差异</translation>
        </message>
        <message>
            <source>Local</source>
            <translation>本地</translation>
        </message>
        <message>
            <source>No differences</source>
            <translation>没有差异</translation>
        </message>
        <message>
            <source>Local overrides cloud</source>
            <translation>本地覆盖云端</translation>
        </message>
        <message>
            <source>Cloud overrides local</source>
            <translation>云端覆盖本地</translation>
        </message>
        <message>
            <source>Use cloud data to override local? Local changes will be discarded.</source>
            <translation>用云端数据覆盖本地？本地修改将被丢弃。</translation>
        </message>
        <message>
            <source>Use local data to override the cloud? Your local changes will be uploaded.</source>
            <translation>用本地数据覆盖云端？本地修改将上传到云端。</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>确认</translation>
        </message>
        <message>
            <source>Failed to resolve the conflict.</source>
            <translation>解冲突失败。</translation>
        </message>
        <message>
            <source>The cloud has newer data. The display has been refreshed; please choose again.</source>
            <translation>云端有更新的数据，已刷新展示，请重新选择。</translation>
        </message>
        <message>
            <source>Task</source>
            <translation>任务</translation>
        </message>
        <message>
            <source>Date</source>
            <translation>日期</translation>
        </message>
        <message>
            <source>Start Time</source>
            <translation>开始时间</translation>
        </message>
        <message>
            <source>Completed</source>
            <translation>已完成</translation>
        </message>
        <message>
            <source>Timezone</source>
            <translation>时区</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>时长</translation>
        </message>
        <message>
            <source>Reminder</source>
            <translation>提醒</translation>
        </message>
        <message>
            <source>Tags</source>
            <translation>标签</translation>
        </message>
        <message>
            <source>Plan</source>
            <translation>计划</translation>
        </message>
    </context>
    <context>
        <name>FieldCompareCard</name>
        <message>
            <source>Local</source>
            <translation>本地</translation>
        </message>
        <message>
            <source>Cloud</source>
            <translation>云端</translation>
        </message>
    </context>
    <context>
        <name>StartTimeField</name>
        <message>
            <source>Start Time</source>
            <translation>开始时间</translation>
        </message>
        <message>
            <source> (%1)</source>
            <translation>（%1）</translation>
        </message>
        <message>
            <source>On time</source>
            <translation>准点</translation>
        </message>
        <message>
            <source>Approximately</source>
            <translation>大概</translation>
        </message>
        <message>
            <source>Select time</source>
            <translation>选择时间</translation>
        </message>
        <message>
            <source>Select dynamic time</source>
            <translation>选择动态时间</translation>
        </message>
        <message>
            <source>Specify order relation</source>
            <translation>指定顺序关系</translation>
        </message>
        <message>
            <source>Unspecified</source>
            <translation>未指定</translation>
        </message>
        <message>
            <source>Switch kind</source>
            <translation>切换类型</translation>
        </message>
    </context>
    <context>
        <name>DescriptionSourceDialog</name>
        <message>
            <source>Change Description Source</source>
            <translation>切换描述来源</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>确认</translation>
        </message>
        <message>
            <source>Source</source>
            <translation>来源</translation>
        </message>
        <message>
            <source>Internal</source>
            <translation>内部</translation>
        </message>
        <message>
            <source>Clippings</source>
            <translation>摘录</translation>
        </message>
        <message>
            <source>Category</source>
            <translation>分类</translation>
        </message>
        <message>
            <source>Format</source>
            <translation>格式</translation>
        </message>
        <message>
            <source>Switch to Single Line</source>
            <translation>切换为单行</translation>
        </message>
        <message>
            <source>Switch to Multi-line</source>
            <translation>切换为多行</translation>
        </message>
    </context>
    <context>
        <name>zmk::PlanPackEditModel</name>
        <message>
            <source>Import Plan Pack</source>
            <translation>导入计划包</translation>
        </message>
        <message>
            <source>Paste plan pack JSON or YAML here</source>
            <translation>在此粘贴计划包 JSON 或 YAML</translation>
        </message>
        <message>
            <source>Import</source>
            <translation>导入</translation>
        </message>
    </context>
    <context>
        <name>PackTransfer</name>
        <message>
            <source>Invalid YAML/JSON</source>
            <translation>YAML/JSON 格式有误</translation>
        </message>
        <message>
            <source>Import failed</source>
            <translation>导入失败</translation>
        </message>
    </context>
    <context>
        <name>PackPlanItemEditorPage</name>
        <message>
            <source>Plan</source>
            <translation>计划</translation>
        </message>
        <message>
            <source>Delete Plan</source>
            <translation>删除计划</translation>
        </message>
        <message>
            <source>YAML</source>
            <translation>YAML</translation>
        </message>
        <message>
            <source>Form</source>
            <translation>表单</translation>
        </message>
        <message>
            <source>Remove null keys</source>
            <translation>删除空值键</translation>
        </message>
        <message>
            <source>Fill missing keys</source>
            <translation>补全缺失键</translation>
        </message>
    </context>
    <context>
        <name>PackPlanTextBody</name>
        <message>
            <source>Triggers</source>
            <translation>触发器</translation>
        </message>
        <message>
            <source>Start Time</source>
            <translation>开始时间</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>时长</translation>
        </message>
        <message>
            <source>Tags</source>
            <translation>标签</translation>
        </message>
        <message>
            <source>Color</source>
            <translation>颜色</translation>
        </message>
    </context>
    <context>
        <name>PackPlanPreview</name>
        <message>
            <source>Rendered with default/sample values</source>
            <translation>变量按默认值/示例值渲染后</translation>
        </message>
    </context>
    <context>
        <name>PackPlanFormBody</name>
        <message>
            <source>Template markup in: %1. Editing these fields here replaces their markup.</source>
            <translation>以下键含有模板标记：%1。在此编辑这些字段会替换其标记。</translation>
        </message>
        <message>
            <source>Triggers</source>
            <translation>触发器</translation>
        </message>
        <message>
            <source>Add Trigger</source>
            <translation>添加触发器</translation>
        </message>
        <message>
            <source>Except</source>
            <translation>排除</translation>
        </message>
        <message>
            <source>Tags</source>
            <translation>标签</translation>
        </message>
    </context>
    <context>
        <name>PackStartTimeDialog</name>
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
        <name>PlansPage</name>
        <message>
            <source>Add Category</source>
            <translation>添加分类</translation>
        </message>
        <message>
            <source>Edit Category</source>
            <translation>编辑分类</translation>
        </message>
        <message>
            <source>Multi-Select</source>
            <translation>多选</translation>
        </message>
        <message>
            <source>Import plan</source>
            <translation>导入计划</translation>
        </message>
        <message>
            <source>Export plan</source>
            <translation>导出计划</translation>
        </message>
        <message>
            <source>New Plan</source>
            <translation>新建计划</translation>
        </message>
        <message>
            <source>Open navigation menu</source>
            <translation>打开导航菜单</translation>
        </message>
        <message>
            <source>Filter</source>
            <translation>筛选</translation>
        </message>
        <message>
            <source>More</source>
            <translation>更多</translation>
        </message>
    </context>
    <context>
        <name>zmk::PlansPageModel</name>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
        <message>
            <source>My Plans</source>
            <translation>我的计划</translation>
        </message>
        <message>
            <source>Invalid JSON format</source>
            <translation>JSON 格式无效</translation>
        </message>
        <message>
            <source>Import failed</source>
            <translation>导入失败</translation>
        </message>
        <message>
            <source>Import Plan</source>
            <translation>导入计划</translation>
        </message>
        <message>
            <source>Paste plan JSON here</source>
            <translation>在此粘贴计划 JSON</translation>
        </message>
        <message>
            <source>Import</source>
            <translation>导入</translation>
        </message>
        <message>
            <source>Copied to clipboard</source>
            <translation>已复制到剪贴板</translation>
        </message>
    </context>
    <context>
        <name>PlanSelectionPage</name>
        <message>
            <source>Back</source>
            <translation>返回</translation>
        </message>
        <message>
            <source>Select All</source>
            <translation>全选</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>删除</translation>
        </message>
    </context>
    <context>
        <name>zmk::PlanSelectionModel</name>
        <message>
            <source>1 plan</source>
            <translation>1 个计划</translation>
        </message>
        <message>
            <source>%1 plans</source>
            <translation>%1 个计划</translation>
        </message>
        <message>
            <source>Are you sure you want to delete %1?</source>
            <translation>确定要删除 %1 吗？</translation>
        </message>
        <message>
            <source>Delete Plan</source>
            <translation>删除计划</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>删除</translation>
        </message>
    </context>
    <context>
        <name>PlanCategoryEditor</name>
        <message>
            <source>Add Category</source>
            <translation>添加分类</translation>
        </message>
        <message>
            <source>Edit Category</source>
            <translation>编辑分类</translation>
        </message>
        <message>
            <source>Delete Category</source>
            <translation>删除分类</translation>
        </message>
        <message>
            <source>Are you sure you want to delete &quot;%1&quot;?</source>
            <translation>确定要删除“%1”吗？</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名称</translation>
        </message>
        <message>
            <source>Description (optional)</source>
            <translation>描述（可选）</translation>
        </message>
        <message>
            <source>Sequence</source>
            <translation>排序</translation>
        </message>
        <message>
            <source>Plan Packs</source>
            <translation>计划包</translation>
        </message>
        <message>
            <source>Cannot be changed once set</source>
            <translation>设置后无法更改</translation>
        </message>
        <message>
            <source>Variables</source>
            <translation>变量</translation>
        </message>
        <message>
            <source>Optional variables (%1)</source>
            <translation>可选变量（%1）</translation>
        </message>
        <message>
            <source>Some required options are empty. This plan pack will not participate in task generation.</source>
            <translation>部分必填项为空，此计划包将不参与任务生成。</translation>
        </message>
        <message>
            <source>Disabled</source>
            <translation>停用</translation>
        </message>
        <message>
            <source>Enabled</source>
            <translation>启用</translation>
        </message>
        <message>
            <source>All plans in this category will not participate in task generation</source>
            <translation>此分类中的所有计划都不会参与任务生成</translation>
        </message>
    </context>
    <context>
        <name>PlanCatgEditState</name>
        <message>
            <source>Category name cannot be empty</source>
            <translation>分类名称不能为空</translation>
        </message>
    </context>
    <context>
        <name>RecentChangesSection</name>
        <message>
            <source>Recent Changes</source>
            <translation>最近变更</translation>
        </message>
        <message>
            <source>Today&apos;s Initial</source>
            <translation>今日初始值</translation>
        </message>
        <message>
            <source>Today&apos;s Change</source>
            <translation>今日变化</translation>
        </message>
        <message>
            <source>Balance</source>
            <translation>平衡度</translation>
        </message>
    </context>
    <context>
        <name>ProgressLogsPage</name>
        <message>
            <source>Back</source>
            <translation>返回</translation>
        </message>
        <message>
            <source>Change Log</source>
            <translation>变更日志</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>错误</translation>
        </message>
        <message>
            <source>Net Change</source>
            <translation>区间变化</translation>
        </message>
        <message>
            <source>Balance</source>
            <translation>平衡度</translation>
        </message>
        <message>
            <source>Total Completed</source>
            <translation>总完成量</translation>
        </message>
        <message>
            <source>Daily Completed</source>
            <translation>每日完成量</translation>
        </message>
        <message>
            <source>No change logs</source>
            <translation>暂无变更记录</translation>
        </message>
    </context>
    <context>
        <name>RelatedPlansCard</name>
        <message>
            <source>Related Plans</source>
            <translation>关联计划</translation>
        </message>
        <message>
            <source>Plans</source>
            <translation>计划数</translation>
        </message>
        <message>
            <source>Total Time</source>
            <translation>总耗时</translation>
        </message>
    </context>
    <context>
        <name>RelatedPlansPage</name>
        <message>
            <source>Back</source>
            <translation>返回</translation>
        </message>
        <message>
            <source>Related Plans</source>
            <translation>关联计划</translation>
        </message>
        <message>
            <source>No related plans</source>
            <translation>暂无关联计划</translation>
        </message>
        <message>
            <source>Planned</source>
            <translation>计划</translation>
        </message>
        <message>
            <source>Proposed</source>
            <translation>提议</translation>
        </message>
    </context>
    <context>
        <name>MoreSection</name>
        <message>
            <source>More</source>
            <translation>更多</translation>
        </message>
        <message>
            <source>View Related Things</source>
            <translation>查看相关的东西</translation>
        </message>
    </context>
    <context>
        <name>PlanTriggerHeader</name>
        <message>
            <source>Triggers</source>
            <translation>触发器</translation>
        </message>
        <message>
            <source>Add Trigger</source>
            <translation>添加触发器</translation>
        </message>
        <message>
            <source>Match any</source>
            <translation>任一匹配</translation>
        </message>
        <message>
            <source>Match all</source>
            <translation>全部匹配</translation>
        </message>
    </context>
    <context>
        <name>PlanCategoryField</name>
        <message>
            <source>Category</source>
            <translation>分类</translation>
        </message>
        <message>
            <source>Uncategorized</source>
            <translation>未分类</translation>
        </message>
    </context>
    <context>
        <name>PlanDetailsMore</name>
        <message>
            <source>More</source>
            <translation>更多</translation>
        </message>
    </context>
    <context>
        <name>PlanReminderWarning</name>
        <message>
            <source>This plan will not remind you because:</source>
            <translation>当前计划不会到点提醒，因为：</translation>
        </message>
        <message>
            <source>Start time is not a specific time</source>
            <translation>开始时间不是具体时间</translation>
        </message>
    </context>
    <context>
        <name>WidgetAddTaskPage</name>
        <message>
            <source>New Task</source>
            <translation>新任务</translation>
        </message>
    </context>
    <context>
        <name>SyncDashboardPage</name>
        <message>
            <source>Back</source>
            <translation>返回</translation>
        </message>
        <message>
            <source>Sync</source>
            <translation>同步</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>数据</translation>
        </message>
        <message>
            <source>Data you delete on this device can still occupy cloud sync space. Tap to notify the server to clean up that deleted data and reduce the sync space used.</source>
            <translation>在此设备上删除的数据仍可能占用云同步空间。点击通知服务器清理这些已删除的数据，以减少已用的同步空间。</translation>
        </message>
        <message>
            <source>Free up sync space</source>
            <translation>释放同步空间</translation>
        </message>
        <message>
            <source>Conflicts</source>
            <translation>冲突</translation>
        </message>
        <message>
            <source>No conflicts</source>
            <translation>没有冲突</translation>
        </message>
        <message>
            <source>Tasks</source>
            <translation>任务</translation>
        </message>
        <message>
            <source>Plans &amp; Progress</source>
            <translation>计划与进度</translation>
        </message>
        <message>
            <source>Other</source>
            <translation>其他</translation>
        </message>
    </context>
    <context>
        <name>SyncAccountCard</name>
        <message>
            <source>Sync space used</source>
            <translation>已用同步空间</translation>
        </message>
        <message>
            <source>Role</source>
            <translation>角色</translation>
        </message>
        <message>
            <source>Identity</source>
            <translation>身份</translation>
        </message>
        <message>
            <source>Devices</source>
            <translation>设备</translation>
        </message>
        <message>
            <source>Enable Sync</source>
            <translation>启用同步</translation>
        </message>
        <message>
            <source>Decrypt Data</source>
            <translation>解密数据</translation>
        </message>
        <message>
            <source>Start sync</source>
            <translation>开始同步</translation>
        </message>
    </context>
    <context>
        <name>SyncDashboardLink</name>
        <message>
            <source>Sync Dashboard</source>
            <translation>同步面板</translation>
        </message>
    </context>
    <context>
        <name>EncryptionKeySection</name>
        <message>
            <source>Encryption Key</source>
            <translation>加密密钥</translation>
        </message>
        <message>
            <source>Add Key</source>
            <translation>添加密钥</translation>
        </message>
        <message>
            <source>Delete Key</source>
            <translation>删除密钥</translation>
        </message>
        <message>
            <source>Copy Key</source>
            <translation>复制密钥</translation>
        </message>
        <message>
            <source>Enter Key</source>
            <translation>输入密钥</translation>
        </message>
        <message>
            <source>The stored encryption key could not be read. Sync uploads nothing until you enter the key again.</source>
            <translation>无法读取已保存的加密密钥。在重新输入密钥之前，同步不会上传任何数据。</translation>
        </message>
    </context>
    <context>
        <name>AddKeyDialog</name>
        <message>
            <source>Add Key</source>
            <translation>添加密钥</translation>
        </message>
        <message>
            <source>Enter a key below, or generate a new one.</source>
            <translation>请在下方输入密钥，或生成一个新密钥。</translation>
        </message>
        <message>
            <source>Key</source>
            <translation>密钥</translation>
        </message>
        <message>
            <source>Enter key</source>
            <translation>输入密钥</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Generate</source>
            <translation>生成</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
    </context>
    <context>
        <name>MasterKeyActions</name>
        <message>
            <source>A key is already set. Delete it before adding another one.</source>
            <translation>已设置密钥。请先删除它，再添加新的密钥。</translation>
        </message>
        <message>
            <source>Delete Key</source>
            <translation>删除密钥</translation>
        </message>
        <message>
            <source>After deletion, encrypted data cannot be decrypted. Are you sure you want to delete?</source>
            <translation>删除后，已加密的数据将无法解密。确定要删除吗？</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>删除</translation>
        </message>
        <message>
            <source>Copied to clipboard</source>
            <translation>已复制到剪贴板</translation>
        </message>
    </context>
    <context>
        <name>AccountPage</name>
        <message>
            <source>Back</source>
            <translation>返回</translation>
        </message>
        <message>
            <source>Not logged in</source>
            <translation>未登录</translation>
        </message>
        <message>
            <source>Hi, %1!</source>
            <translation>你好，%1！</translation>
        </message>
        <message>
            <source>Tap to log in</source>
            <translation>点击登录</translation>
        </message>
        <message>
            <source>Sign in with Account</source>
            <translation>使用账号登录</translation>
        </message>
        <message>
            <source>Email not verified</source>
            <translation>邮箱未验证</translation>
        </message>
        <message>
            <source>Please check your inbox and click the verification link. If you need a new email, visit the website to resend.</source>
            <translation>请查收邮件并点击验证链接。如需重新发送邮件，请访问网站。</translation>
        </message>
        <message>
            <source>Logout</source>
            <translation>退出登录</translation>
        </message>
        <message>
            <source>Delete Account</source>
            <translation>删除账户</translation>
        </message>
    </context>
    <context>
        <name>SyncEngine</name>
        <message>
            <source>The stored encryption key could not be read. Nothing is uploaded until you enter the key again.</source>
            <translation>无法读取已保存的加密密钥。在重新输入密钥之前，不会上传任何数据。</translation>
        </message>
    </context>
</TS>
