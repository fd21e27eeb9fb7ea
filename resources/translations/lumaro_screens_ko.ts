<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>Lumaro</name>
    <message>
        <source>Moved to Screen %lld</source>
        <translation>화면 %lld(으)로 이동함</translation>
    </message>
    <message>
        <source>Moved to %@</source>
        <translation>%@(으)로 이동함</translation>
    </message>
    <message>
        <source>Cursor moved</source>
        <translation>포인터를 이동함</translation>
    </message>
    <message>
        <source>Focusing Screen %lld...</source>
        <translation>화면 %lld에 포커스하는 중...</translation>
    </message>
    <message>
        <source>Focusing active window...</source>
        <translation>활성 윈도우에 포커스하는 중...</translation>
    </message>
    <message>
        <source>Screen %lld is not available</source>
        <translation>화면 %lld을(를) 사용할 수 없음</translation>
    </message>
    <message>
        <source>Display is no longer available</source>
        <translation>디스플레이를 더 이상 사용할 수 없음</translation>
    </message>
    <message>
        <source>Accessibility permission is required</source>
        <translation>손쉬운 사용 권한이 필요함</translation>
    </message>
    <message>
        <source>No managed display to the %@</source>
        <translation>%@ 방향에 관리되는 디스플레이가 없음</translation>
    </message>
    <message>
        <source>macOS could not move the cursor</source>
        <translation>시스템이 포인터를 이동하지 못함</translation>
    </message>
    <message>
        <source>Current display could not be detected</source>
        <translation>현재 디스플레이를 감지할 수 없음</translation>
    </message>
    <message>
        <source>Only one managed display is available</source>
        <translation>관리되는 디스플레이가 하나뿐임</translation>
    </message>
    <message>
        <source>No Displays Detected</source>
        <translation>감지된 디스플레이 없음</translation>
    </message>
    <message>
        <source>%lld detected</source>
        <translation>%lld개 감지됨</translation>
    </message>
    <message>
        <source>%lld managed</source>
        <translation>%lld개 관리됨</translation>
    </message>
    <message>
        <source>%lld available</source>
        <translation>%lld개 사용 가능</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>새로 고침</translation>
    </message>
    <message>
        <source>Display name</source>
        <translation>디스플레이 이름</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>주 디스플레이</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>화면</translation>
    </message>
    <message>
        <source>Not Managed</source>
        <translation>관리 안 함</translation>
    </message>
    <message>
        <source>Screen %lld</source>
        <translation>화면 %lld</translation>
    </message>
    <message>
        <source>Landing</source>
        <translation>이동 위치</translation>
    </message>
    <message>
        <source>Screen Center</source>
        <translation>화면 중앙</translation>
    </message>
    <message>
        <source>Active Window Focus</source>
        <translation>활성 윈도우 포커스</translation>
    </message>
    <message>
        <source>Test Jump</source>
        <translation>테스트 이동</translation>
    </message>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>Frame %@ · Visible %@</source>
        <translation>프레임 %@ · 표시 영역 %@</translation>
    </message>
</context>
</TS>
