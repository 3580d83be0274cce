CREATE DATABASE %DpoName
       %ForEachPhysProp() {
%PhysPropName %PhysPropVal
};
