@REM Tesuri 面取付マルチライン（連続指示・最大99点）
REM #jww
REM #cd
REM #99# 基準線の点を順に指示してください（閉じる形は最後に始点を指示）
REM #e
@echo off
tesuri.exe 2
